#pragma once

#include "shop/textrows.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace zelvor {

class Store;
struct VoucherBook;

// A voucher as the screen names it: the text of the number box and of "C/D".
struct VoucherKey {
    QString number;
    QString trans;
};

// What the screen says when a number names no stored voucher: "No invoice 99".
QString noVoucher(const VoucherBook& book, const QString& number);

// The number as the line rows hold it: a whole number in plain digits, any other text as typed.
QString lineNumber(const QString& number);
// The number as the header rows are looked up by: the whole number the line rows hold, 0 for an
// empty box; null, which matches no header, for a text that is no whole number.
QVariant headerNumber(const QString& number);

enum class LineFilter { All, Unsettled };

// The voucher's line rows with the given columns (column expressions such as "model as code").
TextRows voucherLines(const Store& store, const VoucherBook& book, const VoucherKey& key,
                  const QStringList& columns, LineFilter filter = LineFilter::All);

// The voucher's header row, its columns as texts by name, when one is stored.
std::optional<QHash<QString, QString>> voucherHeader(const Store& store, const VoucherBook& book,
                                                     const VoucherKey& key, const QStringList& columns);

// The four columns a recalled or picked voucher shows.
QStringList plainLineColumns();
// The six columns of the detailed layout, the one a cancellation loads.
QStringList detailedLineColumns();

} // namespace zelvor
