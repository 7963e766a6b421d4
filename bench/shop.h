#pragma once

#include "generator.h"
#include "shopsize.h"

#include "shop/dates.h"
#include "store/store.h"

#include <QStringList>
#include <memory>

namespace zelvor::bench {

// A generated shop opened as the program opens it.
class Shop {
public:
    Shop(const ShopSize& size, const ShopFolder& folder);
    ~Shop();

    ShopSize size;
    ShopFolder folder;
    std::unique_ptr<Store> store;
    DateFormat dates;
};

} // namespace zelvor::bench
