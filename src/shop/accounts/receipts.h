#pragma once

#include "shop/values/decimal.h"
#include "shop/lists/pagedquery.h"
#include "core/outcome.h"
#include "shop/values/textrows.h"

#include <QString>
#include <QVariantList>
#include <QVector>

namespace zelvor {

class DateFormat;
class Store;

// What the receipt list shows: a statement and its values.
struct ReceiptSource {
    QString statement;
    QVariantList values;
};

// All rows of the receipt table, as the list shows them when the screen opens, in the order they
// were stored: a page at a time, as an old shop's table can be long.
PagedQuery allReceiptTableRows(const Store& store);
// The receipt table's rows of an account.
ReceiptSource receiptTableRowsOf(const QString& account);
// The receipts booked in the ledger to an account.
ReceiptSource ledgerReceiptsOf(const Store& store, const QString& account);

// The rows of a source, with the total of their Amount column (0 without rows or without the column).
struct ReceiptList {
    TextRows rows;
    Decimal total;
};

ReceiptList readReceiptList(const Store& store, const ReceiptSource& source);

// The number the next receipt gets: one more than the highest receipt number, 1 on an empty ledger.
qint64 nextReceiptNumber(const Store& store);

// The fields of the Receipt screen that Add stores.
struct ReceiptEntry {
    QString receiptNo;
    QString account;
    QString amount;
    QString nameOfAccount;
};

// What the screen shows once a receipt is stored.
struct ReceiptAdded {
    Outcome outcome;
    ReceiptList accountReceipts;
    qint64 nextReceiptNo = 1;
};

// Stores a receipt dated today and writes the ledger's running balance on the rows of its
// number, all or nothing. Throws InputError for a receipt number or amount that is not a number.
ReceiptAdded addReceipt(const Store& store, const DateFormat& dates, const ReceiptEntry& entry);

} // namespace zelvor
