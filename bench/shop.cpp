#include "shop.h"

#include "store/database.h"

namespace zelvor::bench {

void QuietMessages::show(const QString& text, Icon)
{
    m_seen << text;
}

bool QuietMessages::ask(const QString& question)
{
    m_seen << question;
    return true;
}

QStringList QuietMessages::take()
{
    return std::exchange(m_seen, {});
}

Shop::Shop(const ShopSize& shopSize, const ShopFolder& shopFolder)
    : size(shopSize), folder(shopFolder),
      store(openDatabase(shopFolder.database(), shopFolder.folder + QStringLiteral("/backups"))),
      dates(generatedDatePattern()), printer(PrintSetup(shopFolder.folder + QStringLiteral("/printer.txt")), messages),
      context{*store, messages, dates, printer, nullptr}
{
}

Shop::~Shop() = default;

} // namespace zelvor::bench
