#pragma once

#include "store/store.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace zelvor {

class VoucherKey;
struct VoucherBook;

// What a change to a voucher needs to know of it before it writes, read in one statement: each
// statement is a round trip to a server, and an Add or a cancellation asked for these one by one.
struct VoucherState {
    bool headerStored = false;
    qint64 lines = 0;
    // The header's change count, 0 without one.
    qint64 changes = 0;
    // The header's party, or the first line's without a header.
    QString party;
    // The header's date and worth (voucherWorth), null without one.
    QVariant date;
    QVariant worth;
    // The header's stored discount percentage, even an empty one; none when it has none.
    std::optional<QString> discountPercent;
    // As the journal keeps them (voucherFigures).
    QJsonObject figures;

    bool stored() const { return headerStored || lines > 0; }
};

VoucherState readVoucherState(const Store& store, const VoucherKey& key);
// The statement that reads it, and the state from its rows: for reading it with others in one go.
Store::Statement voucherStateStatement(const Store& store, const VoucherKey& key);
VoucherState voucherStateFrom(QSqlQuery& row, const VoucherBook& book);

} // namespace zelvor
