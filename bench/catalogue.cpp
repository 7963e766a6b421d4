/*
 * Computes the shop's companies, products and parties from their index alone, so the same index
 * gives the same row wherever it is asked for. Each row seeds a Digits reader with mix, and its
 * name and figures are drawn from that reader in turn. The draws are sequential, so adding or
 * moving one changes the values drawn after it. The stock functions hash the index separately and
 * decide which products a measured voucher may use.
 */
#include "catalogue.h"

#include <array>

namespace zelvor::bench {

namespace {

// Letters weighted by how often English words begin with them (per thousand).
struct Initial {
    char letter;
    int weight;
};
// The sum of the weights is repeated as a number in initialLetter; change both together.
constexpr std::array<Initial, 26> kInitials = {{
    {'S', 110}, {'C', 90}, {'P', 80}, {'D', 60}, {'M', 60}, {'A', 60}, {'B', 60}, {'T', 60}, {'R', 50},
    {'F', 40}, {'H', 40}, {'G', 35}, {'E', 30}, {'L', 30}, {'W', 30}, {'I', 30}, {'N', 25}, {'O', 25},
    {'U', 15}, {'V', 15}, {'K', 10}, {'J', 10}, {'Y', 5}, {'Q', 3}, {'Z', 3}, {'X', 2},
}};

constexpr std::array<const char*, 12> kKinds = {"SOAP", "OIL", "TEA", "RICE", "DAL", "BISCUIT", "SHAMPOO",
                                                "SUGAR", "SALT", "GHEE", "POWDER", "PASTE"};
constexpr std::array<const char*, 8> kPacks = {"50G", "100G", "250G", "500G", "1KG", "500ML", "1L", "12PC"};
constexpr std::array<const char*, 6> kTrades = {"TRADERS", "STORES", "AGENCIES", "ENTERPRISES", "MART", "& SONS"};

// Reads successive small numbers out of one hash.
class Digits {
public:
    explicit Digits(std::uint64_t seed) : m_value(seed) {}
    // Gives 0 to below - 1 by taking the remainder and keeping the quotient for the next draw.
    // With a value of 1000 and below 26 the digit is 12 and 38 stays.
    int next(int below)
    {
        if (m_used >= 6) { // about 10 bits per draw; draw a fresh hash before the bits run out
            m_value = mix(m_value);
            m_used = 0;
        }
        ++m_used;
        const int digit = int(m_value % std::uint64_t(below));
        m_value /= std::uint64_t(below);
        return digit;
    }

private:
    std::uint64_t m_value;
    int m_used = 0;
};

char initialLetter(Digits& digits)
{
    int pick = digits.next(978); // the weights add up to 978
    // Walks the table, taking off each weight passed. A pick of 150 is not below 110 for S, so 40
    // remains, which is below 90 and gives C.
    for (const Initial& initial : kInitials) {
        if (pick < initial.weight)
            return initial.letter;
        pick -= initial.weight;
    }
    return kInitials.front().letter;
}

// A pronounceable-looking word of 5 to 8 capitals.
QString word(Digits& digits)
{
    QString text(QLatin1Char(initialLetter(digits)));
    // The draw is 0 to 3, so the length is 5 to 8, first letter included.
    const int length = 5 + digits.next(4);
    while (text.size() < length)
        text += QLatin1Char(char('A' + digits.next(26)));
    return text;
}

// A short code that makes every name unique.
QString serial(int index)
{
    // Base 36 keeps it short: 35 gives "Z" and 36 gives "10".
    return QString::number(index, 36).toUpper();
}

} // namespace

std::uint64_t mix(std::uint64_t n)
{
    n += 0x9e3779b97f4a7c15ULL;
    n = (n ^ (n >> 30)) * 0xbf58476d1ce4e5b9ULL;
    n = (n ^ (n >> 27)) * 0x94d049bb133111ebULL;
    return n ^ (n >> 31);
}

Company companyAt(int index)
{
    // The offset keeps company seeds apart from product seeds, which are the plain index. Index 0
    // gets the code "C0001".
    Digits digits(mix(0xC0000000ULL + std::uint64_t(index)));
    return {QStringLiteral("C%1").arg(index + 1, 4, 10, QLatin1Char('0')),
            word(digits) + QStringLiteral(" LTD ") + serial(index)};
}

Product productAt(const ShopSize& size, int index)
{
    Digits digits(mix(std::uint64_t(index)));
    // Products are dealt to the companies in turn. With 10 companies, index 23 falls to company
    // index 3 as its number 3, so company and psrno together stay unique.
    const int company = index % size.companies;
    Product product;
    product.cmpid = companyAt(company).cmpid;
    product.companyName = companyAt(company).name;
    product.psrno = index / size.companies + 1;
    product.name = word(digits) + QLatin1Char(' ') + QLatin1String(kKinds.at(std::size_t(digits.next(12)))) +
                   QLatin1Char(' ') + QLatin1String(kPacks.at(std::size_t(digits.next(8)))) + QLatin1Char(' ') +
                   serial(index);
    product.model = QStringLiteral("M") + serial(index);
    // From 5 to 502.5 in steps of a half.
    product.rate = 5 + digits.next(996) / 2.0;
    product.boxno = QStringLiteral("B%1").arg(1 + digits.next(400));
    return product;
}

Party partyAt(int index)
{
    if (index == 0)
        return {1, QStringLiteral("CASH SALES")};
    Digits digits(mix(0xA0000000ULL + std::uint64_t(index)));
    return {index + 1, word(digits) + QLatin1Char(' ') + QLatin1String(kTrades.at(std::size_t(digits.next(6)))) +
                           QLatin1Char(' ') + serial(index)};
}

bool hasOpeningStock(int productIndex)
{
    return mix(std::uint64_t(productIndex) ^ 0x5EED) % 10 != 0;
}

int stockedProductFrom(const ShopSize& size, int from)
{
    // Wraps from the last product to the first. Needs at least one stocked product, or the loop
    // has no end.
    int index = from % size.products;
    while (!hasOpeningStock(index))
        index = (index + 1) % size.products;
    return index;
}

std::vector<Product> variedProducts(const ShopSize& size, std::uint64_t voucher)
{
    std::vector<Product> products;
    for (std::uint64_t l = 0; l < 3; ++l) {
        // Each line hashes a number of its own: voucher 2 uses 6, 7 and 8 before the constant is
        // added.
        const int from = int(mix(voucher * 3 + l + 0x5EED) % std::uint64_t(size.products));
        products.push_back(productAt(size, stockedProductFrom(size, from)));
    }
    return products;
}

} // namespace zelvor::bench
