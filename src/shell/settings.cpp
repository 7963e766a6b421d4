/*
 * Reads and writes the settings file, and refuses one that names a server but could be misread.
 * loadSettings first has checkServerSettings compare the file's raw lines with what QSettings
 * makes of them, and only then takes the values, with shipped ones for missing keys. Changes go
 * through writeSetting, which leaves the file alone when the value is already there or when
 * rewriting would lose a line. Since the password is in the file, each way of writing it ends by
 * limiting it to its owner. storeServerPassword builds on these steps and reads its result back.
 */
#include "shell/settings.h"

#include "shell/inilines.h"

#include "print/printout.h"
#include "core/errors.h"

#include <QFile>
#include <QSettings>

namespace zelvor {

namespace {

// Keys without a slash are kept by QSettings in the INI file's [General] section; those beginning
// with server/ are in [server].
const QString kPasswordKey = QStringLiteral("password");
const QString kPrinterKey = QStringLiteral("printer");
const QString kDateFormatKey = QStringLiteral("dateformat");
const QString kPrintModeKey = QStringLiteral("printmode");
const QString kCodePageKey = QStringLiteral("codepage");
const QString kPrintProfileKey = QStringLiteral("printprofile");
const QString kCashDrawerKey = QStringLiteral("cashdrawer");
const QString kShippedPrintProfile = QStringLiteral("lineprinter");
const QString kShopNameKey = QStringLiteral("shopname");
const QString kShopAddressKey = QStringLiteral("shopaddress");
const QString kShippedPrintMode = QStringLiteral("raw");
const QString kShippedPassword = QStringLiteral("quvexmo7254");
const QString kServerSection = QStringLiteral("server");
const QString kServerHostKey = QStringLiteral("server/host");
const QString kServerPortKey = QStringLiteral("server/port");
const QString kServerDatabaseKey = QStringLiteral("server/database");
const QString kServerUserKey = QStringLiteral("server/user");
// Stands in when the file gives no port, or one that loadSettings cannot use.
const int kServerPort = 5432;
const QString kHowToWrite = QStringLiteral("Write the value in double quotes, with \\\" for a double quote and \\\\ for a "
                                           "backslash, as in password=\"a\\\"b\\\\c\"");
const QString kSetPassword = QStringLiteral("or set the password with zelvor --set-server-password");

// Wider than what ZELVOR accepts: Server in another case or with spaces around it is recognized
// too, so that checkServerSettings can refuse such a header by name instead of passing over it.
bool isServerish(const QString& section)
{
    return section.trimmed().compare(kServerSection, Qt::CaseInsensitive) == 0;
}

// Always throws, so the code after a call may rely on what was checked, such as a pointer not
// being null.
[[noreturn]] void refuse(const QString& path, const QString& problem)
{
    throw UserError(QStringLiteral("The settings file %1 cannot be used: %2 ZELVOR does not start on it, so that "
                                   "no counter works on a file of its own while the others use the server.")
                        .arg(path, problem));
}

// valueProblem returns an empty text for a value that can be used. strict is meant for the values
// that must be read exactly as written.
void checkValue(const QString& path, const IniLine& line, bool strict = true)
{
    const QString problem = valueProblem(line.value, strict);
    if (problem.isEmpty())
        return;
    const bool password = line.key == kPasswordKey;
    refuse(path, QStringLiteral("the value of %1%2 on line %3 %4. %5%6.")
                     .arg(line.key,
                          line.section.isEmpty() ? QString() : QStringLiteral(" in [%1]").arg(line.section))
                     .arg(line.number)
                     .arg(problem, kHowToWrite, password ? QStringLiteral(", ") + kSetPassword : QString()));
}

// Whatever could lead a counter meant for the server to the SQLite file, named; see loadSettings.
void checkServerSettings(const QString& path, const QList<IniLine>& lines, const QSettings& ini)
{
    bool mentionsServer = false;
    for (const IniLine& line : lines) {
        if (line.kind == IniLine::Kind::Header && isServerish(line.section)) {
            mentionsServer = true;
            if (line.header != QLatin1String("[server]"))
                refuse(path, QStringLiteral("line %1 is the section header %2, which ZELVOR reads only as [server].")
                                 .arg(line.number)
                                 .arg(line.header));
        }
    }
    // A file with no such header belongs to a shop without a server, and nothing more is asked of
    // it.
    if (!mentionsServer)
        return;
    // Must come before the host is looked up. A line such as "host counter1", with its equals sign
    // forgotten, would otherwise count as no host at all, and the counter would quietly work on
    // its own file.
    for (const IniLine& line : lines) {
        if (line.section == kServerSection && line.kind == IniLine::Kind::Unreadable)
            refuse(path, QStringLiteral("line %1, in [server], is not of the form key=value.").arg(line.number));
    }
    const IniLine* host = lastValue(lines, kServerSection, QStringLiteral("host"));
    // A section with no host, or with an empty one as in the shipped file, names no server, so the
    // remaining checks do not apply.
    if (!host)
        return;
    checkValue(path, *host);
    const QString hostName = unquoted(host->value).trimmed();
    if (hostName.isEmpty())
        return;
    // An open double quote in any value would make the reader swallow the lines after it, [server]
    // and all; the values the server is reached with are read exactly as written.
    for (const IniLine& line : lines) {
        if (line.kind == IniLine::Kind::Value)
            checkValue(path, line, line.key == kPasswordKey || line.section == kServerSection);
    }
    if (const IniLine* misplaced = lastValue(lines, kServerSection, kPasswordKey))
        refuse(path, QStringLiteral("line %1 gives the password in [server], but ZELVOR reads it from [General] (the "
                                    "lines before the first section header). Move it there, %2.")
                         .arg(misplaced->number)
                         .arg(kSetPassword));
    for (const QString& key : {QStringLiteral("database"), QStringLiteral("user")}) {
        const IniLine* line = lastValue(lines, kServerSection, key);
        if (!line)
            refuse(path, QStringLiteral("its [server] section names the host %1 but has no %2= line.").arg(hostName, key));
        if (unquoted(line->value).isEmpty())
            refuse(path, QStringLiteral("its [server] section names the host %1 but gives no %2.").arg(hostName, key));
    }
    // The port line may be missing, as loadSettings then takes kServerPort. If it is there it must
    // be a whole number in range: 5433 passes, while 0, 70000, 54x and an empty value are refused.
    if (const IniLine* port = lastValue(lines, kServerSection, QStringLiteral("port"))) {
        bool whole = false;
        const int number = unquoted(port->value).toInt(&whole);
        if (!whole || number <= 0 || number > 65535)
            refuse(path, QStringLiteral("the port on line %1, in [server], is not a port number (1 to 65535).")
                             .arg(port->number));
    }
    if (!lastValue(lines, QString(), kPasswordKey))
        refuse(path, QStringLiteral("it names the server %1 but gives no password in [General]. Add a password= line "
                                    "before the first section header, %2.")
                         .arg(hostName, kSetPassword));
    // The checks above went by the raw lines, but loadSettings takes its values from QSettings. If
    // the two disagree on the host, the counter could end up on another server or on none.
    if (ini.value(kServerHostKey).toString().trimmed() != hostName)
        refuse(path, QStringLiteral("the settings reader does not read the host of its line %1 as written.").arg(host->number));
}

void writeShippedSettings(const QString& path)
{
    // The empty file is made first and limited to its owner, so that the password is not written
    // into a file others can read. It is closed again before QSettings opens the same path.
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
    ini.setValue(kPrintProfileKey, kShippedPrintProfile);
    ini.setValue(kCashDrawerKey, false);
    ini.setValue(kShopNameKey, ShopHeader().name);
    ini.setValue(kShopAddressKey, ShopHeader().address);
    ini.setValue(kServerHostKey, QString());
    ini.setValue(kServerPortKey, kServerPort);
    ini.setValue(kServerDatabaseKey, QString());
    ini.setValue(kServerUserKey, QString());
    ini.sync();
    // Set once more after the sync, so that the limit holds however QSettings has rewritten the
    // file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A text typed into the file by hand: its commas would make the INI reader take it for a list.
QString textSetting(const QSettings& ini, const QString& key, const QString& shipped)
{
    // For example, 1 High Street, Oldtown without quotes arrives as a list of two texts and is
    // joined again with a comma and a space. A value in double quotes arrives as one text and is
    // returned unchanged.
    const QVariant value = ini.value(key, shipped);
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", ")) : value.toString();
}

} // namespace

// A file that exists is left untouched, even when it lacks some of the keys.
void keepShippedSettings(const QString& path)
{
    if (!QFile::exists(path))
        writeShippedSettings(path);
}

Settings loadSettings(const QString& path)
{
    // A file that does not exist yet reads as an empty one, so a first run gets the shipped values
    // before keepShippedSettings has written them.
    const QSettings ini(path, QSettings::IniFormat);
    // Throws a UserError before any value is taken, so a caller never gets settings from a refused
    // file.
    checkServerSettings(path, scanIni(path), ini);
    // A settings file from before a key was known gets the key's shipped value.
    Settings settings{.password = ini.value(kPasswordKey, kShippedPassword).toString(),
                      .printer = ini.value(kPrinterKey).toString(),
                      .printMode = ini.value(kPrintModeKey, kShippedPrintMode).toString(),
                      .codePage = ini.value(kCodePageKey).toString(),
                      .printProfile = ini.value(kPrintProfileKey, kShippedPrintProfile).toString(),
                      .cashDrawer = ini.value(kCashDrawerKey, false).toBool(),
                      .shopName = textSetting(ini, kShopNameKey, ShopHeader().name),
                      .shopAddress = textSetting(ini, kShopAddressKey, ShopHeader().address),
                      .dateFormat = ini.value(kDateFormatKey).toString(),
                      .server = {}};
    settings.server.host = ini.value(kServerHostKey).toString().trimmed();
    bool portOk = false;
    settings.server.port = ini.value(kServerPortKey, kServerPort).toInt(&portOk);
    // Without a host the port has not been checked, so a text or a 0 can still come this far; it
    // becomes kServerPort.
    if (!portOk || settings.server.port <= 0)
        settings.server.port = kServerPort;
    settings.server.database = ini.value(kServerDatabaseKey).toString().trimmed();
    settings.server.user = ini.value(kServerUserKey).toString().trimmed();
    // The file has one password, outside [server]; the connection to the server takes that same
    // one.
    settings.server.password = settings.password;
    return settings;
}

void writeSetting(const QString& path, const QString& key, const QVariant& value)
{
    // A value the file already holds (the window closed where it was opened) is not written again.
    if (QFile::exists(path) && QSettings(path, QSettings::IniFormat).value(key) == value) {
        // Although nothing is written, a file made by hand may still be open to others, so its
        // permissions are set here too.
        if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
            throw UserError(QStringLiteral("The settings file %1 cannot be made readable by its owner only.").arg(path));
        return;
    }
    // Looked through before QSettings opens the file for writing, so that a refused file stays
    // exactly as it was.
    for (const IniLine& line : scanIni(path)) {
        if (line.kind == IniLine::Kind::Unreadable)
            throw UserError(QStringLiteral("The settings file %1 was left as it is: its line %2 is neither a [section] "
                                           "nor key=value, and rewriting the file would lose it. Mend or remove that "
                                           "line first.")
                                .arg(path)
                                .arg(line.number));
    }
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(key, value);
        // Writes now, so that status() can tell of a failure; left to the destructor, the write
        // would fail unnoticed. The block ends the object before the permissions are set, so
        // nothing is written after them.
        ini.sync();
        if (ini.status() != QSettings::NoError)
            throw UserError(QStringLiteral("The settings file %1 cannot be written.").arg(path));
    }
    // The file holds the password: readable by its owner only, also when it was made by hand.
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        throw UserError(QStringLiteral("The settings file %1 cannot be made readable by its owner only.").arg(path));
}

void storeServerPassword(const QString& path, const QString& password)
{
    // With the file made first, the password goes into one that is already limited to its owner
    // and holds the other shipped settings too.
    if (!QFile::exists(path))
        writeShippedSettings(path);
    writeSetting(path, kPasswordKey, password);
    const QSettings ini(path, QSettings::IniFormat);
    const QList<IniLine> lines = scanIni(path);
    const IniLine* written = lastValue(lines, QString(), kPasswordKey);
    // The password must pass both readers: QSettings has to return it unchanged, and the raw scan
    // has to find it outside any section with a value valueProblem accepts. The next start looks
    // it up in both ways, so a mismatch is told here, while the user is still setting it.
    if (ini.value(kPasswordKey).toString() != password || !written || !valueProblem(written->value).isEmpty())
        throw UserError(QStringLiteral("The password written to %1 does not read back as given.").arg(path));
}

} // namespace zelvor
