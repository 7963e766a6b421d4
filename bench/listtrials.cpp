// The measured lists that run long (a page far down, a list scrolled to its end), the receipt
// Add, and a year's register printed.
#include "actions.h"

#include "catalogue.h"
#include "references.h"
#include "shop.h"

#include "print/codepage.h"
#include "print/destination.h"
#include "shop/lists/pagedquery.h"
#include "shop/accounts/receipts.h"
#include "shop/reports/register.h"
#include "shop/reports/registerprint.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"
#include "store/store.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

namespace zelvor::bench {

namespace {

// The rows of one page as a list reads them, with the keys of its last row.
qsizetype readPage(const Store& store, const PagedQuery& query, const QVariantList& after, int count)
{
    const auto [sql, values] = pageStatement(query, after, count);
    QSqlQuery rows = store.query(sql, values);
    // The statement puts the key columns after the shown ones: 7 columns with 2 keys leave 5 to
    // show.
    const int shown = rows.record().count() - int(query.keys.size());
    qsizetype read = 0;
    while (rows.next()) {
        // The texts are dropped; making them is part of what a list's page costs.
        rowTexts(rows, shown);
        ++read;
    }
    return read;
}

// The keys of the row from which one more page reaches the end of the list.
QVariantList keysOfTheLastPage(const Store& store, const PagedQuery& query)
{
    // Without a condition the word "where" has to go too, or the statement would not parse.
    const QString where = query.rows.text.isEmpty() ? QString() : QStringLiteral(" where ") + query.rows.text;
    const qint64 rows = store.scalar(QStringLiteral("select count(*) ") + query.from + where, query.rows.values).toLongLong();
    // Reads all but the last page's worth of rows. Were kFirstPageRows 100, a list of 1,000 rows
    // would be read to row 900, and the page after it holds the last 100. A list no longer than a
    // page is read for one row, because a length of zero or less would give no row to start from.
    const auto [sql, values] = pageStatement(query, {}, int(std::max<qint64>(1, rows - kFirstPageRows)));
    QSqlQuery read = store.query(sql, values);
    const int shown = read.record().count() - int(query.keys.size());
    QVariantList keys;
    while (read.next()) {
        // Each row replaces the keys of the one before, so the last row's remain. An empty list
        // returns no keys, which means reading from the start.
        keys.clear();
        for (int k = 0; k < int(query.keys.size()); ++k)
            keys << read.value(shown + k);
    }
    return keys;
}

// Every page of the list, in the lengths a grid asks for them as it is scrolled to the end.
qsizetype readToTheEnd(const Store& store, const PagedQuery& query)
{
    PagedRows paged = pagedRows(store, query, kFirstPageRows);
    qsizetype read = paged.first.rows.size();
    while (paged.next) {
        // Asks for as many rows as were read so far, within the two limits, so the list doubles
        // until pages reach their longest. With limits of 100 and 1,000 the totals would run 100,
        // 200, 400, 800, 1,600, 2,600.
        const int count = int(std::clamp<qsizetype>(read, kFirstPageRows, kLongestPageRows));
        const qsizetype got = paged.next(count).size();
        read += got;
        // A page shorter than asked for is the end of the list.
        if (got < count)
            break;
    }
    return read;
}

// The timed step hands its row count to the check through a shared pointer, as both functions live
// on in the Trial after this call. The check sits in after, outside the timed step, and keeps a
// list without rows from passing as a fast one.
Trial expectingRows(std::function<qsizetype()> read, const QString& what)
{
    auto rows = std::make_shared<qsizetype>(0);
    Trial trial;
    trial.timed = [rows, read] { *rows = read(); };
    trial.after = [rows, what] {
        if (*rows == 0)
            throw UserError(what + QStringLiteral(" shows no rows"));
    };
    return trial;
}

// The last 365 days, today included.
RegisterQuery lastYear()
{
    // Both ends count, so 364 days back and today make 365.
    return {QDate::currentDate().addDays(-364), QDate::currentDate(), std::nullopt};
}

} // namespace

Trial firstPage(Shop& shop, const PagedQuery& query)
{
    const Store& store = *shop.store;
    // The query is copied into the function, but the store is only referenced: the shop must
    // outlive the trial.
    return expectingRows([&store, query] { return readPage(store, query, {}, kFirstPageRows); },
                         QStringLiteral("the first page"));
}

Trial lastPage(Shop& shop, const PagedQuery& query)
{
    const Store& store = *shop.store;
    // Found once while the trial is built, so the long read up to the last page stays out of the
    // measured time.
    const QVariantList after = keysOfTheLastPage(store, query);
    return expectingRows([&store, query, after] { return readPage(store, query, after, kFirstPageRows); },
                         QStringLiteral("the last page"));
}

Trial scrollToTheEnd(Shop& shop, const PagedQuery& query)
{
    const Store& store = *shop.store;
    return expectingRows([&store, query] { return readToTheEnd(store, query); }, QStringLiteral("the list"));
}

Trial receiptAdd(Shop& shop)
{
    const Store& store = *shop.store;
    // A fifth of the way into the parties: of 500 it is party 100, not the walk-in counter at 0.
    const QString account = partyAt(shop.size.parties / 5).name;
    // Shared by the three steps, so that the number taken in before is the one added and then
    // deleted.
    auto entry = std::make_shared<ReceiptEntry>();
    auto shown = std::make_shared<qsizetype>(0);
    Trial trial;
    trial.before = [&store, entry, account] {
        *entry = {QString::number(nextReceiptNumber(store)), account, QStringLiteral("250"), account};
    };
    trial.timed = [&shop, entry, shown] {
        *shown = addReceipt(*shop.store, shop.dates, *entry).accountReceipts.rows.rows.size();
    };
    trial.after = [&store, entry, shown] {
        // Comes ahead of the check, whose throw would skip it.
        store.exec(QStringLiteral("delete from ledger where type = 'receipt' and refno = ?"), {entry->receiptNo.toLongLong()});
        if (*shown == 0)
            throw UserError(QStringLiteral("the receipt list does not show the receipt added"));
    };
    return trial;
}

Trial bareReceipt(Shop& shop)
{
    const Store& store = *shop.store;
    const QString account = partyAt(shop.size.parties / 5).name;
    // Formatted here once, so the timed step holds the database work alone.
    const QString dat = shop.dates.today();
    const qint64 refno = 900'000'000;
    Trial trial;
    trial.timed = [&store, account, dat, refno] {
        // Both writes share one transaction, so the timed step pays for a single commit.
        Transaction transaction(store);
        store.exec(QStringLiteral("insert into ledger (refno, dat, ac, credit, accnm, type) values (?, ?, ?, ?, ?, ?)"),
                   {refno, dat, account, 250.0, account, QStringLiteral("Receipt")});
        store.exec(QStringLiteral("update ledger set balance = ? where refno = ? and type = 'receipt'"), {1234.5, refno});
        transaction.commit();
    };
    trial.after = [&store, refno] {
        store.exec(QStringLiteral("delete from ledger where type = 'receipt' and refno = ?"), {refno});
    };
    return trial;
}

Trial yearRegisterPrinted(Shop& shop)
{
    // The same path that writeSettings stores as the shop's printer, so the output lands in a file
    // of the shop's folder.
    const Destination printer(shop.folder.folder + QStringLiteral("/printer.txt"));
    return expectingRows(
        [&shop, printer] {
            // Everything from here on is timed: listing the register, fetching its pages, laying
            // it out, encoding it and sending it.
            const RegisterListing year = listRegister(*shop.store, shop.dates, salesBook(), lastYear());
            PagedRows paged = pagedRows(*shop.store, year.vouchers, kFirstPageRows);
            RegisterSheet sheet;
            sheet.headings = paged.first.headers;
            sheet.rows = paged.first.rows;
            while (paged.next) {
                // Grows the pages as readToTheEnd does, but keeps the rows, because the sheet is
                // laid out from all of them.
                const int count = int(std::clamp<qsizetype>(sheet.rows.size(), kFirstPageRows, kLongestPageRows));
                const QVector<QStringList> page = paged.next(count);
                sheet.rows << page;
                if (page.size() < count)
                    break;
            }
            sheet.total = year.total;
            const Printout printout = registerPrintout(sheet);
            CodePage latin1(QStringLiteral("ISO-8859-1"));
            const Document document{.bytes = printerLines(printout.lines(), &latin1), .title = printout.title};
            // A result here is the text of a failure. Throwing it fails the trial, so a register
            // that was not printed does not count as measured.
            if (const std::optional<QString> failure = printer.send(document))
                throw UserError(*failure);
            return sheet.rows.size();
        },
        QStringLiteral("the year's register"));
}

PagedQuery yearRegisterRows(Shop& shop)
{
    // Passes on the voucher query alone, in the form firstPage, lastPage and scrollToTheEnd take;
    // the listing's total is dropped.
    return listRegister(*shop.store, shop.dates, salesBook(), lastYear()).vouchers;
}

} // namespace zelvor::bench
