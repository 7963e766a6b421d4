#pragma once

#include "shopwriter.h"
#include "shopsize.h"

#include <QString>

namespace zelvor::bench {

// The date pattern of generated shops: day first, so nothing can lean on texts sorting as dates.
QString generatedDatePattern();

// A generated shop in a folder of its own, laid out as the program's folder: zelvor.db and
// zelvor.ini (with the date pattern above and a printer writing to a file in the folder).
struct ShopFolder {
    QString folder;
    QString database() const { return folder + QStringLiteral("/zelvor.db"); }
    // Seconds spent generating or upgrading it in this run (0 when reused as it was).
    double preparedSeconds = 0;
    bool generated = false;
    bool upgraded = false;
};

// The shop of that size in dataFolder/<size name>: reused when a finished one is there (brought
// up to the program's schema as the program would, after a backup), otherwise generated afresh.
// A shop that has no sales voucher dated today gets a usual day's vouchers for today, so the
// day books always have a day to show. fresh: generate anew even when one is there.
ShopFolder prepareShop(const QString& dataFolder, const ShopSize& size, bool fresh, const Progress& progress);

// What a shop reused on a later day needs: every date text's key, and a usual day's vouchers
// dated today when it has no sales voucher of today.
void bringUpToToday(const Store& store, const ShopSize& size);

// Progress shown on the terminal, one line per step, rewritten in place.
Progress terminalProgress(const QString& sizeName);

} // namespace zelvor::bench
