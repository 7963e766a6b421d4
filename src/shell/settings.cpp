#include "shell/settings.h"

#include <QFile>
#include <QSettings>

namespace zelvor {

namespace {

const QString kPasswordKey = QStringLiteral("password");
const QString kPrinterKey = QStringLiteral("printer");
const QString kDateFormatKey = QStringLiteral("dateformat");
const QString kShippedPassword = QStringLiteral("quvexmo7254");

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
    ini.sync();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

Settings loadSettings(const QString& path)
{
    if (!QFile::exists(path))
        writeShippedSettings(path);
    const QSettings ini(path, QSettings::IniFormat);
    return {ini.value(kPasswordKey, kShippedPassword).toString(), ini.value(kPrinterKey).toString(),
            ini.value(kDateFormatKey).toString()};
}

} // namespace zelvor
