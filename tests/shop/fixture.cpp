/*
 * Sets up the small shop the voucher tests work in and builds lines that fit it. One product table
 * feeds both the inserts into the product master and the code, company and serial number of a
 * line, so a line for a known product matches its stored row. Posting and reading back stock go
 * through the test database.
 */
#include "fixture.h"

#include "shop/values/numbers.h"
#include "core/errors.h"
#include "shop/vouchers/lineproduct.h"

namespace zelvor::test {

namespace {

struct MasterProduct {
    const char* cmpid;
    const char* prodname;
    int psrno;
    const char* model;
    const char* rate;
    const char* boxno;
};

// Serial numbers start again for each company, so TEA and SOAP both have 1 and only company and
// number together tell them apart.
const MasterProduct kProducts[] = {
    {"HUL", "SOAP", 1, "S1", "12.5", "B1"},
    {"HUL", "SODA", 2, "S2", "10", "B2"},
    {"TAT", "TEA", 1, "T1", "45", "B3"},
};

// Matches the exact name, case included, and gives null for an unknown product, which voucherLine
// relies on.
const MasterProduct* masterProduct(const QString& prodname)
{
    for (const MasterProduct& product : kProducts) {
        if (prodname == QLatin1String(product.prodname))
            return &product;
    }
    return nullptr;
}

} // namespace

void stockVoucherShop(const TestDb& db)
{
    for (const MasterProduct& p : kProducts) {
        db.exec(QStringLiteral("insert into productmaster (cmpid, prodname, psrno, model, rate, boxno) "
                               "values (?, ?, ?, ?, ?, ?)"),
                {QLatin1String(p.cmpid), QLatin1String(p.prodname), p.psrno, QLatin1String(p.model),
                 QLatin1String(p.rate), QLatin1String(p.boxno)});
    }
    // Only SOAP has a stock row: 10 pieces at 12.5 make 125.
    db.exec(QStringLiteral("insert into stock (cmpid, pono, psrno, prodname, model, party, totqty, rate, amt, stk) "
                           "values ('HUL', '1', 1, 'SOAP', 'S1', 'ACME', 10, 12.5, 125, 10)"));
}

LineFields voucherLine(const QString& number, const QString& trans, const QString& product, const QString& qty,
                       const QString& rate)
{
    // An unknown product keeps its name but gets an empty code, company HUL and serial number 9,
    // which no product here has.
    const MasterProduct* p = masterProduct(product);
    return {.number = number,
            .trans = trans,
            .date = QStringLiteral("03/14/2026"),
            .party = QStringLiteral("RAVI"),
            .product = product,
            .code = p ? QLatin1String(p->model) : QString(),
            .cmpid = p ? QLatin1String(p->cmpid) : QStringLiteral("HUL"),
            .psrno = p ? QString::number(p->psrno) : QStringLiteral("9"),
            .figures = readLineFigures(qty, rate, lineAmount(qty, rate))};
}

QString stockRowOf(const TestDb& db, const QString& prodname)
{
    // Several rows are joined with semicolons; a product without stock gives an empty string.
    const QStringList rows = db.rows(QStringLiteral("select totqty, usedqty, stk from stock where prodname=?"), {prodname});
    return rows.join(QLatin1Char(';'));
}

void postVoucherLine(const TestDb& db, const VoucherBook& book, const LineFields& fields)
{
    try {
        postLine(db.store(), book, fields);
    } catch (const UserError& error) {
        // QFAIL returns from this helper only, so by default the calling test carries on with its
        // next statement.
        QFAIL(qPrintable(error.text()));
    }
}

} // namespace zelvor::test
