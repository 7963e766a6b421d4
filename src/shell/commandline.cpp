/*
 * Turns the program's arguments into a CommandLine: run, print something or refuse, and with which
 * StartOptions. One table holds the program's own options, each beside the setter it triggers;
 * readCommandLine gives the table to Qt's parser, then walks it again to apply the options that
 * were set. It neither prints nor ends the process, but leaves both to launch. Nothing is kept
 * between calls, so launch can read the arguments once before the QApplication exists and again
 * after.
 */
#include "shell/commandline.h"

#include <QCommandLineParser>
#include <functional>

namespace zelvor {

namespace {

// An option and what it sets; its value, when it takes one, comes as the text.
struct ProgramOption {
    QCommandLineOption option;
    // Has to hold a callable even where there is nothing to set, since calling an empty
    // std::function throws std::bad_function_call. The options listed just for the help therefore
    // carry a lambda that does nothing.
    std::function<void(StartOptions&, const QString& value)> apply;
};

// A name missing from this list makes parse fail, and the command line is refused. A third
// argument names the option's value in the help and makes the parser take exactly one word: of
// "--export sales out.csv" it takes sales and leaves out.csv as a positional argument, refused
// below. So launch has to answer the table and user commands before it calls readCommandLine.
std::vector<ProgramOption> programOptions()
{
    return {
        {QCommandLineOption(QStringLiteral("sample-shop"),
                            QStringLiteral("Fill a new, empty database with a sample shop to try the program out.")),
         [](StartOptions& options, const QString&) { options.sampleShop = true; }},
        {QCommandLineOption(QStringLiteral("quit-when-shown"),
                            QStringLiteral("End as soon as the Sales screen is shown, without the closing backup: "
                                           "times a start.")),
         [](StartOptions& options, const QString&) { options.quitWhenShown = true; }},
        // Run before the window system is reached (shell/tablecommands.h); listed here for --help.
        {QCommandLineOption(QStringLiteral("export"), QStringLiteral("Write a table as CSV to FILE, without a display."),
                            QStringLiteral("TABLE FILE")),
         [](StartOptions&, const QString&) {}},
        {QCommandLineOption(QStringLiteral("import"),
                            QStringLiteral("Add the rows of a products, parties or companies CSV FILE, all or none, "
                                           "without a display."),
                            QStringLiteral("MASTER FILE")),
         [](StartOptions&, const QString&) {}},
        {QCommandLineOption(QStringLiteral("add-user"),
                            QStringLiteral("Add a user NAME with --role owner or clerk; the password is asked."),
                            QStringLiteral("NAME")),
         [](StartOptions&, const QString&) {}},
        {QCommandLineOption(QStringLiteral("role"), QStringLiteral("The new user's role: owner or clerk."),
                            QStringLiteral("ROLE")),
         [](StartOptions&, const QString&) {}},
        {QCommandLineOption(QStringLiteral("remove-user"), QStringLiteral("Remove the user NAME."), QStringLiteral("NAME")),
         [](StartOptions&, const QString&) {}},
        {QCommandLineOption(QStringLiteral("reset-password"),
                            QStringLiteral("Give the user NAME a new password, asked on the terminal."),
                            QStringLiteral("NAME")),
         [](StartOptions&, const QString&) {}},
        {QCommandLineOption(QStringLiteral("verify-journal"),
                            QStringLiteral("Check the journal's chain and every voucher against it; print the first "
                                           "mismatch and end with 1.")),
         [](StartOptions&, const QString&) {}},
        {QCommandLineOption(QStringLiteral("copy-to-server"),
                            QStringLiteral("Copy the shop's file into the new, empty database on the server that "
                                           "zelvor.ini's [server] section names, without a display.")),
         [](StartOptions&, const QString&) {}},
        {QCommandLineOption(QStringLiteral("set-server-password"),
                            QStringLiteral("Store the database server's password in zelvor.ini, read from the terminal "
                                           "(not shown) or from standard input, never from the command line.")),
         [](StartOptions&, const QString&) {}},
    };
}

} // namespace

QString programVersion()
{
    // ZELVOR_VERSION has to be a string literal, as QStringLiteral takes nothing else.
    return QStringLiteral("zelvor ") + QStringLiteral(ZELVOR_VERSION);
}

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("ZELVOR keeps the sales, purchases, stock and accounts of a "
                                                    "small trading shop."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const std::vector<ProgramOption> options = programOptions();
    for (const ProgramOption& o : options)
        parser.addOption(o.option);
    // Unlike process(), parse() does not print or exit on a mistake, so the failure can be held
    // back until help and version have been looked for.
    const bool understood = parser.parse(arguments);
    // Asked for help or the version, the user gets it even beside an option they mistyped.
    if (parser.isSet(help))
        return {CommandLine::Action::Help, {}, parser.helpText()};
    if (parser.isSet(version))
        return {CommandLine::Action::Version, {}, programVersion() + QLatin1Char('\n')};
    if (!understood)
        return {CommandLine::Action::Refuse, {}, parser.errorText() + QStringLiteral("\nSee zelvor --help.\n")};
    // Bare words do not make parse fail, so they are refused separately: "zelvor shop.db" ends
    // here, and of several words the first is named.
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Action::Refuse, {},
                QStringLiteral("Unexpected argument: %1\nSee zelvor --help.\n").arg(parser.positionalArguments().first())};
    CommandLine line;
    // Setters run in the table's order, not in the order typed. An option without a value name
    // gets an empty text.
    for (const ProgramOption& o : options) {
        if (parser.isSet(o.option))
            o.apply(line.options, o.option.valueName().isEmpty() ? QString() : parser.value(o.option));
    }
    return line;
}

} // namespace zelvor
