// The built program on a real X display with no window manager, as on a till that runs only
// ZELVOR, driven by keys that reach it through the X server the way a keyboard's do.
#include "store/database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zelvor;

namespace {

QString contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// An X server of the test's own, with no window manager.
class OwnDisplay {
public:
    OwnDisplay()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty())
            qFatal("no Xvfb: scripts/install-deps test installs it");
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int number = 300 + QRandomGenerator::global()->bounded(600);
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                continue;
            m_name = QStringLiteral(":%1").arg(number);
            m_server.start(server, {m_name, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x900x24"),
                                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            m_server.waitForStarted();
            for (int waited = 0; waited < 100 && m_server.state() == QProcess::Running; ++waited) {
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                    return;
                QTest::qWait(50);
            }
            m_server.kill();
            m_server.waitForFinished();
        }
        qFatal("Xvfb did not start");
    }
    ~OwnDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    const QString& name() const { return m_name; }
    // Runs xdotool on the display; its exit code.
    int xdotool(const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_name);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(20000))
            qFatal("xdotool did not start or end: scripts/install-deps test installs it");
        return tool.exitCode();
    }

private:
    QProcess m_server;
    QString m_name;
};

} // namespace

class RealDisplayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ctrlQClosesTheProgramFromAnyField_data();
    void ctrlQClosesTheProgramFromAnyField();
};

void RealDisplayTest::ctrlQClosesTheProgramFromAnyField_data()
{
    QTest::addColumn<QString>("typedFirst");
    QTest::addColumn<QString>("thenKey");
    QTest::addColumn<QString>("told");
    QTest::newRow("the empty C/D field the program opens in") << "" << "" << "";
    QTest::newRow("the party field, after a D") << "d" << "" << "";
    QTest::newRow("C/D again, after its message is answered") << "x" << "Return" << "Enter C/D only";
}

// The Sales screen opens with the focus in "C/D"; the clerk presses Ctrl+Q there, in the party
// field a D moved it to, or once the message an X brought up is answered. The program ends at
// once, with nothing said about the type but what the X brought up.
void RealDisplayTest::ctrlQClosesTheProgramFromAnyField()
{
    QFETCH(QString, typedFirst);
    QFETCH(QString, thenKey);
    QFETCH(QString, told);
    const OwnDisplay display;
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("zelvor"));
    QVERIFY(QFile::copy(QStringLiteral(ZELVOR_PROGRAM), program));
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")));
    QProcess running;
    // A program still running when the test ends is ended with it.
    const std::unique_ptr<QProcess, void (*)(QProcess*)> ender(&running, [](QProcess* left) {
        left->kill();
        left->waitForFinished();
    });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    running.setProcessEnvironment(environment);
    running.start(program, {});
    QVERIFY(running.waitForStarted());
    const QString log = dir.filePath(QStringLiteral("zelvor.log"));
    QTRY_VERIFY_WITH_TIMEOUT(contents(log).contains(QLatin1String("schema version")), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(display.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), QStringLiteral("ZELVOR")}) == 0,
                             30000);
    // The pointer rests away from the window, so that no click or hover gives it anything.
    display.xdotool({QStringLiteral("mousemove"), QStringLiteral("1270"), QStringLiteral("890")});
    QTest::qWait(500);
    if (!typedFirst.isEmpty())
        display.xdotool({QStringLiteral("type"), typedFirst});
    if (!thenKey.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(contents(log).contains(told), 10000);
        QTest::qWait(300);
        display.xdotool({QStringLiteral("key"), thenKey});
        QTest::qWait(300);
    }
    display.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")});
    QVERIFY2(running.waitForFinished(15000), qPrintable(contents(log)));
    const QString logged = contents(log);
    QCOMPARE(running.exitStatus(), QProcess::NormalExit);
    QCOMPARE(running.exitCode(), 0);
    QCOMPARE(logged.count(QLatin1String("Enter C/D only")), told.isEmpty() ? 0 : 1);
}

QTEST_GUILESS_MAIN(RealDisplayTest)
#include "tst_realdisplay.moc"
