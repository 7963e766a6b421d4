// The command line, read by the program itself and by the built program started without a display.
#include "shell/commandline.h"

#include <QProcess>
#include <QTest>

using namespace zelvor;

namespace {

// What one run of the program left behind. The exit code starts at -1 so that an unfilled result
// does not look like success.
struct Ran {
    int exitCode = -1;
    QString out;
    QString err;
};

// The built program, started with no display to reach.
Ran runProgram(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables the child finds neither an X nor a Wayland display, nor a Qt
    // platform chosen for it. Only the copied environment changes; the test process keeps its own.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZELVOR_PROGRAM), arguments);
    if (!program.waitForFinished(30000))
        program.kill();
    // A crash is reported as -1, whatever code the system gave, so it cannot pass for a normal
    // exit with 0.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardOutput()), QString::fromLocal8Bit(program.readAllStandardError())};
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void optionsAreRead_data();
    void optionsAreRead();
};

void CommandLineTest::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("printed");
    // Fragments that must each occur somewhere in the output, so the rest of the help can be
    // reworded freely.
    const QStringList help = {"Usage: ", "--sample-shop", "--version", "Fill a new, empty database"};
    const QStringList version = {QStringLiteral("zelvor %1\n").arg(QStringLiteral(ZELVOR_VERSION))};
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("-h") << QStringList{"-h"} << help;
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("-v") << QStringList{"-v"} << version;
    // The version is printed and the exit code is 0 even though the other option is unknown.
    QTest::newRow("--version beside a mistyped option") << QStringList{"--sample-shp", "--version"} << version;
}

void CommandLineTest::helpAndVersionNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, printed);
    const Ran ran = runProgram(arguments);
    QCOMPARE(ran.exitCode, 0);
    for (const QString& text : printed)
        QVERIFY2(ran.out.contains(text), qPrintable(ran.out + ran.err));
    // Nothing may reach the error stream, which also rules out a complaint about the missing
    // display.
    QCOMPARE(ran.err, QString());
}

void CommandLineTest::optionsAreRead_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The action travels as an int, which test data can hold without registering the enum as a
    // metatype.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("sampleShop");
    QTest::addColumn<QString>("said");
    using A = CommandLine::Action;
    QTest::newRow("nothing") << QStringList{} << int(A::Run) << false << "";
    QTest::newRow("sample shop") << QStringList{"--sample-shop"} << int(A::Run) << true << "";
    QTest::newRow("unknown option") << QStringList{"--sample-shp"} << int(A::Refuse) << false << "sample-shp";
    QTest::newRow("stray argument") << QStringList{"zelvor.db"} << int(A::Refuse) << false << "zelvor.db";
    // Help overrides the sample shop: the flag stays false although the option was given, and the
    // option's name is found in the help text.
    QTest::newRow("help wins") << QStringList{"--sample-shop", "--help"} << int(A::Help) << false << "--sample-shop";
}

void CommandLineTest::optionsAreRead()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(bool, sampleShop);
    QFETCH(QString, said);
    // The list starts with the program's name, as argv does, and the arguments under test follow
    // it.
    const CommandLine line = readCommandLine(QStringList{QStringLiteral("zelvor")} + arguments);
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.options.sampleShop, sampleShop);
    QVERIFY2(line.text.contains(said), qPrintable(line.text));
    // A refusal must also tell the user how to get help, besides naming the argument it rejects.
    if (line.action == CommandLine::Action::Refuse)
        QVERIFY(line.text.contains(QLatin1String("zelvor --help")));
}

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
