#pragma once

#include "shop/values/decimal.h"

#include <QString>
#include <QVariant>

namespace zelvor {

class Store;

// A "payment" row of the ledger as a "D" sale books it.
struct Payment {
    QString date;
    QVariant dateKey;
    QString party;
    Decimal debit;
};

// Books the payment under the next payment number with the recounted running balance; refused
// (tooLarge(field)) before anything is written when the ledger's totals would leave the figures' range.
void bookPayment(const Store& store, const Payment& payment, const QString& field);

} // namespace zelvor
