/*
 * Opens a shop's store, from its file or from a server, and settles the date pattern that goes
 * with it.
 */
#include "shop.h"

#include "store/database.h"
#include "store/shopsettings.h"

namespace zelvor::bench {

Shop::Shop(const ShopSize& shopSize, const ShopFolder& shopFolder)
    : size(shopSize), folder(shopFolder),
      store(openDatabase(shopFolder.database(), shopFolder.folder + QStringLiteral("/backups"))),
      dates(generatedDatePattern())
{
}

// The pattern is read through the store, so store must stay declared before dates.
Shop::Shop(const ShopSize& shopSize, const ShopFolder& shopFolder, const ServerAddress& server)
    : size(shopSize), folder(shopFolder), store(openServer(server)),
      dates(sharedDatePattern(*store, generatedDatePattern()))
{
}

Shop::~Shop() = default;

} // namespace zelvor::bench
