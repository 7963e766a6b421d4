/*
 * Holds a fixed list of three products, stores it in productmaster and builds random voucher lines
 * from it. A product's place in the list ties the two together: the row stored and the line keyed
 * both carry that place plus one as psrno. Lines therefore match stored products only once
 * addCounterProducts has run on the database.
 */
#include "support/counterlines.h"

#include "shop/vouchers/linefigures.h"
#include "shop/vouchers/lineproduct.h"
#include "support/testdb.h"

namespace zelvor::test {

namespace {

struct CounterProduct {
    QString name;
    QString company;
};

const QList<CounterProduct>& products()
{
    static const QList<CounterProduct> all = {{QStringLiteral("SOAP"), QStringLiteral("HUL")},
                                              {QStringLiteral("SODA"), QStringLiteral("HUL")},
                                              {QStringLiteral("TEA"), QStringLiteral("TAT")}};
    return all;
}

} // namespace

const QStringList& counterProducts()
{
    static const QStringList names = [] {
        QStringList all;
        for (const CounterProduct& product : products())
            all << product.name;
        return all;
    }();
    return names;
}

void addCounterProducts(const TestDb& db)
{
    // psrno counts from 1, so SOAP is 1, SODA 2 and TEA 3; reordering the list changes the numbers
    // here and in randomCounterLine alike.
    for (qsizetype i = 0; i < products().size(); ++i)
        db.exec(QStringLiteral("insert into productmaster (cmpid, prodname, psrno) values (?, ?, ?)"),
                {products().at(i).company, products().at(i).name, int(i + 1)});
}

LineFields randomCounterLine(QRandomGenerator& random, const DateFormat& dates, const QString& number,
                             const QString& trans, const QString& party, bool newVoucher)
{
    // Two draws for each line, product first and then quantity; another order or count would
    // change what a given seed keys.
    const int product = int(random.bounded(int(products().size())));
    const QString qty = QString::number(1 + random.bounded(5));
    const QString rate = QStringLiteral("2.5");
    return LineFields{.number = number,
                      .trans = trans,
                      .date = dates.today(),
                      .party = party,
                      .product = products().at(product).name,
                      .code = QString(),
                      .cmpid = products().at(product).company,
                      .psrno = QString::number(product + 1),
                      .figures = readLineFigures(qty, rate, lineAmount(qty, rate)),
                      .dateKey = dates.key(dates.today()),
                      .newVoucher = newVoucher};
}

} // namespace zelvor::test
