/*
 * Checks the register printout character by character. salesSheet builds a sheet with a fixed
 * frame around the given rows, registerPrintout turns it into lines, and dataLines cuts out those
 * between the single rules. The cases cover column widths, headings, total line, rules, an empty
 * register and a very long one. No database is involved; cells and total are handed over as ready
 * text.
 */
#include "shop/reports/registerprint.h"

#include <QTest>

using namespace zelvor;

namespace {

// The rules are 46 characters, two wider than the 44 of a normal data line. Lines are compared
// with them whole, so a rule of another length does not match.
const QString kDoubleRule(46, QLatin1Char('='));
const QString kSingleRule(46, QLatin1Char('-'));

// The total is fixed at 1250 whatever the rows hold, since the printout takes it from the sheet
// and does not add up the amounts.
RegisterSheet salesSheet(const QVector<QStringList>& rows)
{
    RegisterSheet sheet;
    sheet.title = QStringLiteral("Datewise Sales Register");
    sheet.fromCaption = QStringLiteral("From");
    sheet.from = QStringLiteral("01/01/2014");
    sheet.toCaption = QStringLiteral("To");
    sheet.to = QStringLiteral("01/31/2014");
    sheet.headings = QStringList{"invoice", "Date", "party", "trans", "netamt"};
    sheet.rows = rows;
    sheet.totalCaption = QStringLiteral("Total (Rs.)");
    sheet.total = QStringLiteral("1250");
    return sheet;
}

// The data lines lie between the second single rule from the end and the last one.
QStringList dataLines(const QStringList& lines)
{
    // The single rules are the landmarks here. In an empty register they stand next to each other,
    // so first equals last and mid() returns no lines.
    const qsizetype first = lines.indexOf(kSingleRule) + 1;
    const qsizetype last = lines.lastIndexOf(kSingleRule);
    return lines.mid(first, last - first);
}

} // namespace

class RegisterPrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataLineColumns_data();
    void dataLineColumns();
    void headingsStandOverTheirColumns_data();
    void headingsStandOverTheirColumns();
    void totalStartsAtColumn40_data();
    void totalStartsAtColumn40();
    void rulesAre46Wide();
    void emptyRegisterKeepsItsFrame();
    void everyRowIsPrintedBeyond32767();
};

void RegisterPrintTest::dataLineColumns_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("line");
    // Columns in order: 2 blanks, number in 5, blank, date in 10, blank, party in 15, blank, trans
    // in 1, blank, amount in 7. That makes 44; the number and texts start at the left, the amount
    // ends at the right.
    QTest::newRow("plain row") << QStringList{"1", "01/05/2014", "RAMESH", "C", "1250"}
                               << "  1     01/05/2014 RAMESH          C    1250";
    // Text that is too long is cut to its column, which keeps the trans and amount columns in
    // place.
    QTest::newRow("20-character party prints its first 15")
        << QStringList{"12", "01/05/2014", "ABCDEFGHIJKLMNOPQRST", "D", "99.5"}
        << "  12    01/05/2014 ABCDEFGHIJKLMNO D    99.5";
    // Numbers are never cut, since a shortened amount would read as a different one; the line
    // grows by two characters instead.
    QTest::newRow("9-digit amount prints whole") << QStringList{"3", "01/31/2014", "GANESH", "D", "123456789"}
                                                 << "  3     01/31/2014 GANESH          D 123456789";
    // Six digits overrun the number column by one, so the rest of the line moves right by one; CD
    // is cut to its first letter.
    QTest::newRow("long number whole, long type cut") << QStringList{"123456", "01/31/2014", "X", "CD", "1"}
                                                       << "  123456 01/31/2014 X               C       1";
    QTest::newRow("empty cells keep the columns") << QStringList{"", "", "", "", ""}
                                                   << "                                            ";
    // An amount of any width: right-aligned in its 7 columns while it fits, whole beyond them.
    const QString prefix = QStringLiteral("  3     01/31/2014 GANESH          D ");
    // Up to seven digits are padded and the line stays at 44; eight make it 45 and twelve make it
    // 49. rightJustified pads but does not cut by default, so one expression gives the expected
    // text for all twelve.
    for (int digits = 1; digits <= 12; ++digits) {
        const QString amount = QStringLiteral("123456789012").left(digits);
        QTest::addRow("amount of %d digits", digits)
            << QStringList{"3", "01/31/2014", "GANESH", "D", amount} << prefix + amount.rightJustified(7);
    }
    QTest::newRow("amount with a fraction") << QStringList{"3", "01/31/2014", "GANESH", "D", "15432087.5"}
                                            << prefix + "15432087.5";
    // The minus sign takes a column like a digit, so this amount has 11 characters and runs past
    // its 7.
    QTest::newRow("negative amount") << QStringList{"3", "01/31/2014", "GANESH", "D", "-1234567.25"}
                                     << prefix + "-1234567.25";
    QTest::newRow("negative amount that fits") << QStringList{"3", "01/31/2014", "GANESH", "D", "-12.5"}
                                               << prefix + "  -12.5";
    QTest::newRow("6-digit voucher number") << QStringList{"123456", "01/31/2014", "GANESH", "D", "1"}
                                            << "  123456 01/31/2014 GANESH          D       1";
}

void RegisterPrintTest::dataLineColumns()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, line);
    // The row goes through the complete printout, so the frame around it is built as for a real
    // register.
    const QStringList printed = dataLines(registerPrintout(salesSheet({cells})).lines());
    QCOMPARE(printed, QStringList{line});
    // The columns keep their widths wherever the numbers fit.
    QCOMPARE(printed.first().size(), std::max<qsizetype>(44, line.size()));
}

void RegisterPrintTest::headingsStandOverTheirColumns_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("line");
    // The gap is the number of blanks between Date and party. It makes up for the length of the
    // first heading: 7 + 3 + 4 + 5 = 19 for invoice and 4 + 3 + 4 + 8 = 19 for pono, so party
    // starts at the same place in both.
    QTest::newRow("sales") << "invoice" << 5 << "invoice   Date     party       trans  netamt";
    QTest::newRow("purchase") << "pono" << 8 << "pono   Date        party       trans  netamt";
}

void RegisterPrintTest::headingsStandOverTheirColumns()
{
    QFETCH(QString, number);
    QFETCH(int, gap);
    QFETCH(QString, line);
    RegisterSheet sheet = salesSheet({{"1", "01/05/2014", "RAMESH", "C", "1250"}});
    sheet.headings.replace(0, number);
    sheet.dateHeadingGap = gap;
    const QStringList lines = registerPrintout(sheet).lines();
    // The heading is the line directly above the first single rule.
    const QString heading = lines.at(lines.indexOf(kSingleRule) - 1);
    QCOMPARE(heading, line);
    QCOMPARE(heading.size(), 44);
    // Compares the start of the heading with the start of the party name in the data line; both
    // are at index 19.
    QCOMPARE(heading.indexOf(QLatin1String("party")), dataLines(lines).first().indexOf(QLatin1String("RAMESH")));
}

void RegisterPrintTest::totalStartsAtColumn40_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("line");
    // The caption is padded to 39 characters, here 11 of text and 28 blanks, so the length of the
    // caption does not move the total.
    QTest::newRow("date-wise") << "Total (Rs.)" << "Total (Rs.)                            98765.25";
    QTest::newRow("party-wise") << "Party:" << "Party:                                 98765.25";
}

void RegisterPrintTest::totalStartsAtColumn40()
{
    QFETCH(QString, caption);
    QFETCH(QString, line);
    RegisterSheet sheet = salesSheet({});
    sheet.totalCaption = caption;
    sheet.total = QStringLiteral("98765.25");
    const QStringList lines = registerPrintout(sheet).lines();
    // The total is the last line but one, as a double rule closes the printout.
    QCOMPARE(lines.at(lines.size() - 2), line);
    // indexOf counts from 0 and print columns from 1, hence the added 1: index 39 is column 40.
    QCOMPARE(line.indexOf(QLatin1String("98765.25")) + 1, 40);
}

void RegisterPrintTest::rulesAre46Wide()
{
    const QStringList lines = registerPrintout(salesSheet({{"1", "01/05/2014", "RAMESH", "C", "1250"}})).lines();
    // count() matches whole lines, so a rule of the wrong length would be missing from these
    // numbers; the loop below then names the line at fault.
    QCOMPARE(lines.count(kDoubleRule), 3);
    QCOMPARE(lines.count(kSingleRule), 2);
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('=')) || line.startsWith(QLatin1Char('-')))
            QVERIFY2(line == kDoubleRule || line == kSingleRule, qPrintable(line));
    }
}

void RegisterPrintTest::emptyRegisterKeepsItsFrame()
{
    const QStringList lines = registerPrintout(salesSheet({})).lines();
    const qsizetype rule = lines.indexOf(kSingleRule);
    QCOMPARE(lines.at(rule + 1), kSingleRule);
    // The total starts at column 40 and is not aligned to the right, so a short one ends well
    // before the edge of the rule.
    QCOMPARE(lines.at(rule + 2), QStringLiteral("Total (Rs.)                            1250"));
    QCOMPARE(lines.last(), kDoubleRule);
}

void RegisterPrintTest::everyRowIsPrintedBeyond32767()
{
    QVector<QStringList> rows;
    // 40000 rows go past 32767, the largest signed 16-bit number, so a row counter of that size
    // would fail here.
    for (int n = 1; n <= 40000; ++n)
        rows << QStringList{QString::number(n), "01/05/2014", "RAMESH", "C", "1"};
    const QStringList printed = dataLines(registerPrintout(salesSheet(rows)).lines());
    QCOMPARE(printed.size(), 40000);
    // Index 32767 holds row 32768, the first one beyond the 16-bit range.
    QVERIFY(printed.at(32767).startsWith(QLatin1String("  32768 ")));
    QVERIFY(printed.last().startsWith(QLatin1String("  40000 ")));
}

QTEST_GUILESS_MAIN(RegisterPrintTest)
#include "tst_registerprint.moc"
