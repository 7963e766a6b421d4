#include "shop.h"

#include "store/database.h"

namespace zelvor::bench {

Shop::Shop(const ShopSize& shopSize, const ShopFolder& shopFolder)
    : size(shopSize), folder(shopFolder),
      store(openDatabase(shopFolder.database(), shopFolder.folder + QStringLiteral("/backups"))),
      dates(generatedDatePattern())
{
}

Shop::~Shop() = default;

} // namespace zelvor::bench
