#pragma once

#include "generator.h"
#include "shopsize.h"

#include "shop/values/dates.h"
#include "store/engine.h"
#include "store/store.h"

#include <QStringList>
#include <memory>

namespace zelvor::bench {

// A generated shop opened as the program opens it.
class Shop {
public:
    // The shop's own file.
    Shop(const ShopSize& size, const ShopFolder& folder);
    // Its copy on a server, with the date pattern the server's shop keeps; what the shop prints
    // still goes to the printer file in its folder.
    Shop(const ShopSize& size, const ShopFolder& folder, const ServerAddress& server);
    ~Shop();

    Engine engine() const { return store->engine(); }

    ShopSize size;
    ShopFolder folder;
    std::unique_ptr<Store> store;
    DateFormat dates;
};

} // namespace zelvor::bench
