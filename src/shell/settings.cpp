#include "shell/settings.h"

#include <QFile>
#include <QSettings>

namespace zelvor {

namespace {

const QString kPasswordKey = QStringLiteral("password");
const QString kPrinterKey = QStringLiteral("printer");
const QString kDateFormatKey = QStringLiteral("dateformat");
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
    ini.setValue(kServerHostKey, QString());
    ini.setValue(kServerPortKey, kServerPort);
    ini.setValue(kServerDatabaseKey, QString());
    ini.setValue(kServerUserKey, QString());
    ini.sync();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

Settings loadSettings(const QString& path)
{
    if (!QFile::exists(path))
        writeShippedSettings(path);
    const QSettings ini(path, QSettings::IniFormat);
    Settings settings{ini.value(kPasswordKey, kShippedPassword).toString(), ini.value(kPrinterKey).toString(),
                      ini.value(kDateFormatKey).toString(), {}};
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
