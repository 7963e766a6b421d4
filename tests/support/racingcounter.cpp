/*
 * Plays one counter as a loop of randomly chosen actions on a shared store. Vouchers keyed to the
 * end are remembered, and later cancellations pick from them. A refusal ends only the action it
 * struck: its text goes into the tally and the loop goes on.
 */
#include "support/racingcounter.h"

#include "core/errors.h"
#include "shop/accounts/receipts.h"
#include "shop/values/dates.h"
#include "shop/vouchers/cancelling.h"
#include "shop/vouchers/posting.h"
#include "shop/vouchers/voucherbook.h"
#include "support/counterlines.h"

#include <QRandomGenerator>
#include <vector>

namespace zelvor::test {

namespace {

class Counter {
public:
    Counter(const Store& store, int number, quint32 seed) : m_store(store), m_party(QStringLiteral("COUNTER%1").arg(number)), m_random(seed) {}

    void run(Tally& tally, int actions)
    {
        for (int i = 0; i < actions; ++i) {
            try {
                act(tally);
            } catch (const UserError& error) {
                tally.failures << error.text();
            }
            // Counted after a refusal too, so failures are a part of actions and not an addition
            // to them.
            ++tally.actions;
        }
    }

private:
    void act(Tally& tally)
    {
        // Of ten equal chances, 0 to 3 key a sale, 4 to 6 a purchase, 7 cancels and 8 or 9 book a
        // receipt.
        const int choice = int(m_random.bounded(10));
        if (choice < 4)
            keyVoucher(salesBook(), tally);
        else if (choice < 7)
            keyVoucher(purchaseBook(), tally);
        else if (choice < 8)
            cancelOne();
        else
            bookReceipt(tally);
    }

    // A voucher of one to three lines, numbered as the screen numbers it: proposed at "C/D",
    // claimed at the first Add.
    void keyVoucher(const VoucherBook& book, Tally& tally)
    {
        const QString trans = m_random.bounded(2) ? QStringLiteral("C") : QStringLiteral("D");
        QString number = nextVoucherNumber(m_store, book, trans);
        const int lines = 1 + int(m_random.bounded(3));
        for (int l = 0; l < lines; ++l) {
            const LineFields fields = randomCounterLine(m_random, m_dates, number, trans, m_party, l == 0);
            const PostResult posted = postLine(m_store, book, fields);
            if (posted.number != number)
                ++tally.renumbered;
            // The following lines must carry the number actually given, or they would go to the
            // voucher first proposed, which may be another counter's.
            number = posted.number;
        }
        // Reached only when every line was posted; a voucher refused partway is not remembered and
        // so never cancelled here.
        m_mine.push_back({book, number, trans});
    }

    void cancelOne()
    {
        // With nothing to cancel the action does nothing, yet still counts in the tally.
        if (m_mine.empty())
            return;
        const std::size_t index = m_random.bounded(quint32(m_mine.size()));
        // A copy, because the erase below would leave a reference dangling. Erasing before
        // cancelling means a refused cancellation is not tried again.
        const VoucherKey key = m_mine.at(index);
        m_mine.erase(m_mine.begin() + qsizetype(index));
        cancelVoucher(m_store, key, m_dates);
    }

    void bookReceipt(Tally& tally)
    {
        const QString shown = QString::number(nextReceiptNumber(m_store));
        const ReceiptAdded added = addReceipt(m_store, m_dates, {shown, QStringLiteral("Cash"), QStringLiteral("7.25"), m_party});
        // Renumbering is told from the number of notices alone, so a change in what addReceipt
        // reports would change this tally.
        if (added.outcome.notices().size() > 2)
            ++tally.renumbered;
    }

    const Store& m_store;
    const QString m_party;
    const DateFormat m_dates{QStringLiteral("MM/dd/yyyy")};
    QRandomGenerator m_random;
    std::vector<VoucherKey> m_mine;
};

} // namespace

Tally runCounter(const Store& store, int number, quint32 seed, int actions)
{
    Tally tally;
    Counter(store, number, seed).run(tally, actions);
    return tally;
}

} // namespace zelvor::test
