/*
 * Fills a shop's database with generated rows, each voucher's contents worked out from its index
 * through mix(). The constructor prepares the voucher statements and reads the last numbers and
 * ledger totals, so the tables must exist before it runs. Masters come before vouchers, because a
 * voucher's stock update changes only stock rows already there. From the index, writeVoucher
 * chooses the sale, purchase or receipt writer; these share the counters and running totals, so
 * the order of calls decides the numbers and balances written. A prepared statement that fails
 * throws DbError.
 */
#include "shopwriter.h"

#include "catalogue.h"
#include "shop/values/dates.h"
#include "store/dberror.h"
#include "store/ledger.h"
#include "store/store.h"
#include "store/units.h"

#include <QSqlError>
#include <cmath>

namespace zelvor::bench {

namespace {

// Lines of vouchers older than this are settled, as a shop settles its invoices.
constexpr qint64 kDaysUnsettled = 7;

// Counts whole days back from today: a voucher 6 days old is still "u", one 7 days old is "p". The
// result depends on the day of the run, not on the voucher alone.
QString recentStatus(QDate date)
{
    return date.daysTo(QDate::currentDate()) < kDaysUnsettled ? QStringLiteral("u") : QStringLiteral("p");
}

} // namespace

// One drawn voucher line. The amount is at the product's full rate, which a sale writes as it
// stands; a purchase takes only the product and quantity and works out its own amount.
struct ShopWriter::Line {
    Product product;
    double qty = 0;
    double amount = 0;
};

// Keeps the SQL text beside the query so that a later failure in run() can name the statement.
ShopWriter::Statement::Statement(const Store& store, const QString& sql) : m_query(store.database()), m_sql(sql)
{
    if (!m_query.prepare(sql))
        throw DbError(m_query.lastError(), sql);
}

void ShopWriter::Statement::run(const QVariantList& values)
{
    // Values are bound by position, so a caller passes one per placeholder, in the statement's
    // order.
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, values.at(i));
    if (!m_query.exec())
        throw DbError(m_query.lastError(), m_sql);
}

ShopWriter::ShopWriter(const Store& store, const ShopSize& size, const DateFormat& dates)
    : m_store(store), m_size(size), m_dates(dates),
      m_salesLine(store, QStringLiteral("insert into sales (cmpid, psrno, invoice, prodname, party, model, qty, rate,"
                                        " amount, trans, status) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
      m_salesHeader(store, QStringLiteral("insert into salesmain (invoice, dat, datkey, party, trans, netamt, dis,"
                                          " disamt, gd) values (?, ?, ?, ?, ?, ?, ?, ?, ?)")),
      m_saleStock(store, QStringLiteral("update stock set usedqty = coalesce(usedqty, 0) + ?, stk = stk - ?"
                                        " where prodname = ?")),
      m_purchaseLine(store, QStringLiteral("insert into purchase (cmpid, psrno, pono, prodname, party, model, qty,"
                                           " rate, amount, trans, status) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
      m_purchaseHeader(store, QStringLiteral("insert into purchasemain (pono, dat, datkey, party, trans, netamt)"
                                             " values (?, ?, ?, ?, ?, ?)")),
      m_purchaseStock(store, QStringLiteral("update stock set totqty = totqty + ?, stk = stk + ? where prodname = ?")),
      m_payment(store, QStringLiteral("insert into ledger (refno, dat, datkey, ac, debit, type, balance)"
                                      " values (?, ?, ?, ?, ?, 'payment', ?)")),
      m_receipt(store, QStringLiteral("insert into ledger (refno, dat, datkey, ac, credit, accnm, type, balance)"
                                      " values (?, ?, ?, ?, ?, ?, 'Receipt', ?)")),
      m_receiptTable(store, QStringLiteral("insert into receipt (refno, dat, ac, amt, accnm) values (?, ?, ?, ?, ?)"))
{
    // "C" and "D" vouchers are numbered apart, so an invoice number is unique only together with
    // its trans. The counters are read once and then kept in memory: after a rollback, or writes
    // by someone else, a new writer is needed.
    for (const QString& trans : {QStringLiteral("C"), QStringLiteral("D")}) {
        m_nextInvoice[trans] = nextNumber(QStringLiteral("select max(invoice) from salesmain where trans = ?"), trans);
        m_nextPono[trans] = nextNumber(QStringLiteral("select max(pono) from purchasemain where trans = ?"), trans);
    }
    m_nextPayment = nextNumber(QStringLiteral("select max(refno) from ledger where type = ?"), QStringLiteral("payment"));
    m_nextReceipt = nextNumber(QStringLiteral("select max(refno) from ledger where type = ?"), QStringLiteral("receipt"));
    const LedgerTotalUnits totals = ledgerTotalUnits(store);
    // The ledger totals arrive as whole units, kUnitsPerOne to one; the writer goes on in plain
    // amounts.
    m_receipts = double(totals.receipts) / double(kUnitsPerOne);
    m_payments = double(totals.payments) / double(kUnitsPerOne);
}

qint64 ShopWriter::nextNumber(const QString& sql, const QString& trans) const
{
    // With no matching row max() gives null, which converts to 0, so the first number is 1; a
    // highest number of 41 gives 42.
    return m_store.scalar(sql, {trans}).toLongLong() + 1;
}

double ShopWriter::runningBalance() const
{
    // The balance has no sign: receipts of 500 against payments of 800 give 300, and so does the
    // reverse.
    return std::abs(m_receipts - m_payments);
}

void ShopWriter::writeMasters(const Progress& progress)
{
    for (int c = 0; c < m_size.companies; ++c) {
        const Company company = companyAt(c);
        m_store.exec(QStringLiteral("insert into companymaster (companyname, cmpid, shortname, address, pin)"
                                    " values (?, ?, ?, ?, ?)"),
                     {company.name, company.cmpid, company.name.left(8), QStringLiteral("MAIN ROAD"), QString()});
    }
    Statement product(m_store, QStringLiteral("insert into productmaster (cmpid, mfgname, psrno, prodname, shortname,"
                                              " model, mrp, wr, rate, boxno) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Statement stock(m_store, QStringLiteral("insert into stock (cmpid, pono, psrno, prodname, model, party, totqty,"
                                            " rate, amt, usedqty, stk) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The same quantity goes into totqty and stk, so a product starts with all it ever received on
    // hand.
    const double opening = 1000;
    for (int p = 0; p < m_size.products; ++p) {
        const Product item = productAt(m_size, p);
        // The product master gets its prices as text, while the stock row below takes the rate as
        // a number.
        const QString rate = QString::number(item.rate);
        product.run({item.cmpid, item.companyName, item.psrno, item.name, item.name.left(10), item.model,
                     QString::number(item.rate * 1.2), QString::number(item.rate * 0.9), rate, item.boxno});
        // The parties are dealt out in turn as suppliers, so m_size.parties must not be 0. The
        // null is usedqty, which is why the sale's stock update reads it through coalesce.
        if (hasOpeningStock(p))
            stock.run({item.cmpid, QStringLiteral("0"), item.psrno, item.name, item.model,
                       partyAt(p % m_size.parties).name, opening, item.rate, opening * item.rate, QVariant(), opening});
        // Reports at item 0, 10,000, 20,000 and so on; the call after the loop reports the full
        // count, also for a shop smaller than one step.
        if (p % 10'000 == 0)
            progress(QStringLiteral("products"), p, m_size.products);
    }
    progress(QStringLiteral("products"), m_size.products, m_size.products);
    Statement party(m_store, QStringLiteral("insert into suppliermaster (ID, suppname, shortname, address, city, phone,"
                                            " mobile, pin, cbso, acctype) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int s = 0; s < m_size.parties; ++s) {
        const Party who = partyAt(s);
        party.run({who.id, who.name, who.name.left(10), QStringLiteral("MARKET STREET"), QStringLiteral("TOWN"),
                   QString(), QString(), QString(), QStringLiteral("C"), QStringLiteral("Asset")});
        if (s % 10'000 == 0)
            progress(QStringLiteral("parties"), s, m_size.parties);
    }
    progress(QStringLiteral("parties"), m_size.parties, m_size.parties);
}

std::vector<ShopWriter::Line> ShopWriter::linesOf(qint64 index) const
{
    std::vector<Line> lines;
    for (int l = 0; l < m_size.linesPerVoucher; ++l) {
        const std::uint64_t seed = mix(std::uint64_t(index) * 16 + std::uint64_t(l) + 0xB00C);
        Line line;
        // The whole seed picks the product and its upper 32 bits the quantity, from 1 to 5, so one
        // call of mix() serves both. The remainder needs at least one product.
        line.product = productAt(m_size, int(seed % std::uint64_t(m_size.products)));
        line.qty = double(1 + (seed >> 32) % 5);
        line.amount = line.qty * line.product.rate;
        lines.push_back(line);
    }
    return lines;
}

void ShopWriter::writeVoucher(qint64 index, QDate date)
{
    // By the last digit of the index: 0 is a purchase, 1 to 3 a "D" sale, 4 to 9 a "C" sale, and 5
    // adds a receipt. Index 20 is a "C" purchase, 30 a "D" one, 25 a "C" sale with a receipt.
    // ShopSize::ledgerRows counts by these same digits, so the two must change together.
    const int kind = int(index % 10);
    if (kind == 0)
        writePurchase(index, date, index % 20 == 0 ? QStringLiteral("C") : QStringLiteral("D"));
    else
        writeSale(index, date, kind <= 3 ? QStringLiteral("D") : QStringLiteral("C"));
    if (kind == 5)
        writeReceipt(index, date);
}

void ShopWriter::writeSale(qint64 index, QDate date, const QString& trans)
{
    const qint64 invoice = m_nextInvoice[trans]++;
    const std::uint64_t who = mix(std::uint64_t(index));
    // A draw divisible by 5 goes to party 0, about one sale in five, so that one party gathers a
    // long history. Otherwise the draw is divided by 5 first: 12 leads to 12 / 5 = 2, party 2 when
    // there are more than two.
    const QString party = partyAt(who % 5 == 0 ? 0 : int((who / 5) % std::uint64_t(m_size.parties))).name;
    const QString dat = m_dates.text(date);
    double total = 0;
    for (const Line& line : linesOf(index)) {
        const Product& item = line.product;
        m_salesLine.run({item.cmpid, item.psrno, QString::number(invoice), item.name, party, item.model, line.qty,
                         item.rate, line.amount, trans, recentStatus(date)});
        if (trans == QLatin1String("D")) {
            // Added before the row is written, because the balance in a payment row includes that
            // payment itself.
            m_payments += line.amount;
            m_payment.run({m_nextPayment++, dat, dateKey(date), party, line.amount, runningBalance()});
        }
        m_saleStock.run({line.qty, line.qty, item.name});
        total += line.amount;
    }
    // Written last, as its total is the sum of the lines above. With no discount, netamt and gd
    // are the same.
    m_salesHeader.run({invoice, dat, dateKey(date), party, trans, total, QStringLiteral("0"), 0.0, total});
}

void ShopWriter::writePurchase(qint64 index, QDate date, const QString& trans)
{
    const qint64 pono = m_nextPono[trans]++;
    const QString party = partyAt(int(mix(std::uint64_t(index) + 1) % std::uint64_t(m_size.parties))).name;
    double total = 0;
    for (const Line& line : linesOf(index)) {
        const Product& item = line.product;
        // A line of 3 at a rate of 50 becomes 30 bought at 40, an amount of 1200. Purchases of
        // either trans write no ledger row.
        const double qty = line.qty * 10; // a shop buys in bulk what it sells by the piece
        const double amount = qty * item.rate * 0.8;
        m_purchaseLine.run({item.cmpid, item.psrno, QString::number(pono), item.name, party, item.model, qty,
                            item.rate * 0.8, amount, trans, recentStatus(date)});
        m_purchaseStock.run({qty, qty, item.name});
        total += amount;
    }
    m_purchaseHeader.run({pono, m_dates.text(date), dateKey(date), party, trans, total});
}

void ShopWriter::writeReceipt(qint64 index, QDate date)
{
    const Party payer = partyAt(int(mix(std::uint64_t(index) + 2) % std::uint64_t(m_size.parties)));
    // Whole amounts from 100 to 4999. The offsets 2 and 3 give payer and amount separate draws.
    const double amount = double(100 + mix(std::uint64_t(index) + 3) % 4900);
    m_receipts += amount;
    const QString dat = m_dates.text(date);
    // The receipt table is the older book of receipts the Receipt screen lists beside the ledger's.
    m_receiptTable.run({m_nextReceipt, dat, payer.name, amount, payer.name});
    // The number moves on only here, after both tables have been given the same refno.
    m_receipt.run({m_nextReceipt++, dat, dateKey(date), payer.name, amount, payer.name, runningBalance()});
}

} // namespace zelvor::bench
