#pragma once

#include "generator.h"
#include "shopsize.h"

#include "print/lineprinter.h"
#include "screens/common/context.h"
#include "screens/common/messages.h"
#include "shop/dates.h"
#include "store/store.h"

#include <QStringList>
#include <memory>

namespace zelvor::bench {

// Messages of a measured action: kept, never shown; every question is answered Yes.
class QuietMessages final : public Messages {
public:
    void show(const QString& text, Icon icon = Icon::None) override;
    bool ask(const QString& question) override;
    // What was shown or asked since the last take, in order.
    QStringList take();

private:
    QStringList m_seen;
};

// A generated shop opened as the program opens it, with what its screens are given.
class Shop {
public:
    Shop(const ShopSize& size, const ShopFolder& folder);
    ~Shop();

    ShopSize size;
    ShopFolder folder;
    std::unique_ptr<Store> store;
    DateFormat dates;
    QuietMessages messages;
    LinePrinter printer;
    AppContext context;
};

} // namespace zelvor::bench
