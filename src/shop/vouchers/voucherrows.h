#pragma once

#include "shop/values/textrows.h"
#include "shop/vouchers/voucherkey.h"
#include "store/store.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace zelvor {

enum class LineFilter { All, Unsettled };

// The voucher's line rows with the given columns (column expressions such as "model as code").
TextRows voucherLines(const Store& store, const VoucherKey& key, const QStringList& columns,
                      LineFilter filter = LineFilter::All);
// The statement that reads them (readRows reads its rows), to be run with others.
Store::Statement voucherLinesStatement(const Store& store, const VoucherKey& key, const QStringList& columns,
                                       LineFilter filter = LineFilter::All);

// Whether a header or a line of the voucher is stored.
bool voucherIsStored(const Store& store, const VoucherKey& key);

// The voucher's header row, its columns as texts by name, when one is stored.
std::optional<QHash<QString, QString>> voucherHeader(const Store& store, const VoucherKey& key,
                                                     const QStringList& columns);

// The four columns a recalled or picked voucher shows.
QStringList plainLineColumns();
// The six columns of the detailed layout, the one a cancellation loads.
QStringList detailedLineColumns();

} // namespace zelvor
