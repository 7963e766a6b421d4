/*
 * Keeps reorder levels, lists the products at or below theirs, and lays that list out for a
 * receipt. setReorderLevel finds the product by name but stores the level under the master's cmpid
 * and psrno, the pair by which the list joins the two tables again. lowStock returns rows whose
 * column order lowStockPrintout relies on when it picks out name, stock and level.
 */
#include "shop/stock/lowstock.h"

#include "print/receiptlayout.h"
#include "shop/values/dates.h"
#include "shop/values/decimal.h"
#include "core/errors.h"
#include "store/journal.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

const QString kLevelField = QStringLiteral("Reorder level");

// The stock of a product is the sum over its stock rows, found by its name. The few products with
// a level are looked up in the master, never the master read through for them.
const QString kLowStock = QStringLiteral(
    "select p.prodname as Product, p.model as \"Item Code\", p.mfgname as Company, "
    "coalesce((select sum(s.stk) from stock s where s.prodname = p.prodname), 0) as Stock, r.level as \"Reorder Level\" "
    "from reorderlevel r cross join productmaster p where r.cmpid = p.cmpid and r.psrno = p.psrno "
    "and coalesce((select sum(s.stk) from stock s where s.prodname = p.prodname), 0) <= r.level "
    "order by p.prodname, p.psrno");

} // namespace

void setReorderLevel(const Store& store, const QString& product, const QString& level)
{
    // Blank text takes the level away, whereas "0" is a level like any other: it lists the product
    // once its stock is down to 0.
    const bool removing = level.trimmed().isEmpty();
    // The level is read before the transaction begins, so a text that is no number is refused
    // before anything is looked up or changed.
    const Decimal figure = removing ? Decimal() : requireDecimal(level, kLevelField);
    inTransaction(store, [&] {
        QSqlQuery found =
            store.query(QStringLiteral("select cmpid, psrno from productmaster where prodname = ?"), {product.trimmed()});
        if (!found.next())
            throw UserError(QStringLiteral("No product %1").arg(product.trimmed()));
        const QVariantList key{found.value(QStringLiteral("cmpid")), found.value(QStringLiteral("psrno"))};
        const QString condition = QStringLiteral("cmpid = ? and psrno = ?");
        // Read before the delete, as afterwards the old level is gone; the journal gets an empty
        // or filled "before" depending on whether a level was set.
        const QJsonObject before = rowFigures(store, QStringLiteral("reorderlevel"), condition, key);
        // Deleting first serves all cases alike. Going from 5 to 8 deletes the row with 5 and
        // inserts one with 8; a first level deletes nothing; a removal stops after the delete.
        store.exec(QStringLiteral("delete from reorderlevel where cmpid = ? and psrno = ?"), key);
        if (!removing)
            store.exec(QStringLiteral("insert into reorderlevel (cmpid, psrno, level) values (?, ?, ?)"),
                       key + QVariantList{storedValue(figure, kLevelField)});
        // The figures after are read back from the table under the same condition, so the entry
        // shows what was stored and not what was typed.
        appendJournal(store, {QStringLiteral("reorder level"),
                              QStringLiteral("reorderlevel %1 %2").arg(key[0].toString(), key[1].toString()), before,
                              rowFigures(store, QStringLiteral("reorderlevel"), condition, key)});
    });
}

TextRows lowStock(const Store& store)
{
    // The stock is summed over all rows of the name, and a product without any counts as 0. Rows
    // of 3 and 4 against a level of 7 are listed, since 7 <= 7.
    QSqlQuery rows = store.query(kLowStock);
    // The headings set next replace the names by position, so they must follow the order of the
    // select's columns.
    TextRows list = readRows(rows);
    // The server gives the names back in lower case; the list is headed as the shop reads it.
    list.headers = {QStringLiteral("Product"), QStringLiteral("Item Code"), QStringLiteral("Company"),
                    QStringLiteral("Stock"), QStringLiteral("Reorder Level")};
    return list;
}

ReceiptDocument lowStockPrintout(const TextRows& products, const ShopHeader& shop, const DateFormat& dates,
                                 int width)
{
    const ReceiptLayout layout(width);
    ReceiptDocument printout;
    printout.title = QStringLiteral("Low Stock %1").arg(dates.today());
    // Each text becomes a line of its own in the given style, so wrapped texts can be passed on as
    // they come.
    auto add = [&printout](const QStringList& texts, ReceiptText::Style style = ReceiptText::Style::Plain) {
        for (const QString& text : texts)
            printout.lines.append({text, style});
    };
    add(layout.wrapped(shop.name), ReceiptText::Style::Title);
    add(layout.wrapped(shop.address));
    add({QStringLiteral("LOW STOCK")}, ReceiptText::Style::Bold);
    // Only the first line of the column heading is taken, which keeps it to one line between the
    // rules; the product rows below keep all theirs.
    add({QStringLiteral("Date : ") + dates.today(), layout.rule(QLatin1Char('=')),
         layout.captionAndFigure(QStringLiteral("Product"), QStringLiteral("Stock / Level")).first(),
         layout.rule(QLatin1Char('-'))});
    // Cells 0, 3 and 4 are Product, Stock and Reorder Level in lowStock's order; a stock of 3 with
    // a level of 5 prints "3 / 5".
    for (const QStringList& row : products.rows)
        add(layout.captionAndFigure(row.value(0), QStringLiteral("%1 / %2").arg(row.value(3), row.value(4))));
    add({layout.rule(QLatin1Char('-')), QStringLiteral("%1 products").arg(products.rows.size()),
         layout.rule(QLatin1Char('='))});
    return printout;
}

} // namespace zelvor
