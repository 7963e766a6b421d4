#pragma once

#include "shop/values/textrows.h"

#include <QDate>
#include <QString>

namespace zelvor {

class Store;

// Which journal rows to list: a period of local days, and optionally one user and one action.
struct JournalFilter {
    QDate from;
    QDate to;
    QString user = {};   // empty: everyone
    QString action = {}; // empty: every action
};

// The most rows a list of the journal shows, the newest of those that match.
constexpr int kJournalListed = 10000;

// The journal rows that match, in the order they were written: number, when (local time), counter,
// user, action, key, figures before and after.
TextRows journalList(const Store& store, const JournalFilter& filter);

// For each book and type, the voucher numbers missing below the highest stored one, and what the
// journal says became of each (cancelled, by whom and when), or that it says nothing of it.
TextRows numberingGaps(const Store& store);

} // namespace zelvor
