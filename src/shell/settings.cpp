#include "shell/settings.h"

#include "print/printout.h"

#include <QFile>
#include <QSettings>

namespace zelvor {

namespace {

const QString kPasswordKey = QStringLiteral("password");
const QString kPrinterKey = QStringLiteral("printer");
const QString kDateFormatKey = QStringLiteral("dateformat");
const QString kPrintModeKey = QStringLiteral("printmode");
const QString kCodePageKey = QStringLiteral("codepage");
const QString kShopNameKey = QStringLiteral("shopname");
const QString kShopAddressKey = QStringLiteral("shopaddress");
const QString kShippedPrintMode = QStringLiteral("raw");
const QString kShippedPassword = QStringLiteral("quvexmo7254");
const QString kServerHostKey = QStringLiteral("server/host");
const QString kServerPortKey = QStringLiteral("server/port");
const QString kServerDatabaseKey = QStringLiteral("server/database");
const QString kServerUserKey = QStringLiteral("server/user");
const int kServerPort = 5432;

void writeShippedSettings(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.close();
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(kPasswordKey, kShippedPassword);
    ini.setValue(kPrinterKey, QString());
    ini.setValue(kDateFormatKey, QString());
    ini.setValue(kPrintModeKey, kShippedPrintMode);
    ini.setValue(kCodePageKey, QString());
    ini.setValue(kShopNameKey, ShopHeader().name);
    ini.setValue(kShopAddressKey, ShopHeader().address);
    ini.setValue(kServerHostKey, QString());
    ini.setValue(kServerPortKey, kServerPort);
    ini.setValue(kServerDatabaseKey, QString());
    ini.setValue(kServerUserKey, QString());
    ini.sync();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A text typed into the file by hand: its commas would make the INI reader take it for a list.
QString textSetting(const QSettings& ini, const QString& key, const QString& shipped)
{
    const QVariant value = ini.value(key, shipped);
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", ")) : value.toString();
}

} // namespace

void keepShippedSettings(const QString& path)
{
    if (!QFile::exists(path))
        writeShippedSettings(path);
}

Settings loadSettings(const QString& path)
{
    const QSettings ini(path, QSettings::IniFormat);
    // A settings file from before a key was known gets the key's shipped value.
    Settings settings{.password = ini.value(kPasswordKey, kShippedPassword).toString(),
                      .printer = ini.value(kPrinterKey).toString(),
                      .printMode = ini.value(kPrintModeKey, kShippedPrintMode).toString(),
                      .codePage = ini.value(kCodePageKey).toString(),
                      .shopName = textSetting(ini, kShopNameKey, ShopHeader().name),
                      .shopAddress = textSetting(ini, kShopAddressKey, ShopHeader().address),
                      .dateFormat = ini.value(kDateFormatKey).toString(),
                      .server = {}};
    settings.server.host = ini.value(kServerHostKey).toString().trimmed();
    bool portOk = false;
    settings.server.port = ini.value(kServerPortKey, kServerPort).toInt(&portOk);
    if (!portOk || settings.server.port <= 0)
        settings.server.port = kServerPort;
    settings.server.database = ini.value(kServerDatabaseKey).toString().trimmed();
    settings.server.user = ini.value(kServerUserKey).toString().trimmed();
    settings.server.password = settings.password;
    return settings;
}

} // namespace zelvor
