/*
 * Checks how typed text becomes numbers and dates and how both are written back as text. The table
 * tests take their rows from the slot of the same name ending in _data, which Qt Test runs first;
 * the test then runs once for each row and fetches the columns by name. Numbers are read
 * leniently, strictly, or with an InputError that carries the field's name. Dates are written and
 * read through one DateFormat, so that each pattern is tested against itself. The default locale
 * is the one piece of state shared between tests.
 */
#include "shop/values/dates.h"
#include "shop/values/numbers.h"
#include "core/errors.h"

#include <QTest>

using namespace zelvor;

// Qt Test finds the tests as private slots, so a new table needs both slots, with names that
// differ only by _data.
class NumbersDatesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leadingNumberReading_data();
    void leadingNumberReading();
    void strictReading_data();
    void strictReading();
    void requireNumberNamesTheField();
    void wholeNumbers_data();
    void wholeNumbers();
    void numberTextIsShortest_data();
    void numberTextIsShortest();
    void readingIgnoresTheLocale();
    void systemPatternGetsAFourDigitYear_data();
    void systemPatternGetsAFourDigitYear();
    void todayReadsBackAsToday();
    void readingDates_data();
    void readingDates();
};

void NumbersDatesTest::leadingNumberReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal") << "12.5" << 12.5;
    // Text with no number at its start reads as 0, so a caller can't tell it from a typed 0.
    QTest::newRow("letters only") << "abc" << 0.0;
    // Blanks are dropped before the number is read, even between digits: "1 5" becomes "15", not
    // 1.
    QTest::newRow("blank inside is skipped") << "1 5" << 15.0;
    QTest::newRow("unit after the number") << "12kg" << 12.0;
    QTest::newRow("exponent then letters") << "-3e2x" << -300.0;
    QTest::newRow("leading blank and point") << " .5" << 0.5;
    QTest::newRow("empty") << "" << 0.0;
    // Too large for a double: the result is 0, not infinity.
    QTest::newRow("out of range") << "1e400" << 0.0;
    QTest::newRow("tab and line feed skipped") << "\t1\n2" << 12.0;
    // An exponent without digits is left off and the number before it kept, so "4e" gives 4, while
    // "-3e2x" above uses its whole exponent and gives -300.
    QTest::newRow("incomplete exponent") << "4e" << 4.0;
    QTest::newRow("second point ends it") << "1.5.3" << 1.5;
    QTest::newRow("comma is not a separator") << "2,5" << 2.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("trailing point") << "3." << 3.0;
}

void NumbersDatesTest::leadingNumberReading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(leadingNumber(text), value);
}

void NumbersDatesTest::strictReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("decimal with blanks around") << " 2.5 " << true << 2.5;
    QTest::newRow("negative exponent") << "-1e-3" << true << -0.001;
    // In the refused rows the value only fills the column; the test doesn't compare it.
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "  " << false << 0.0;
    QTest::newRow("unit") << "12kg" << false << 0.0;
    QTest::newRow("blank inside") << "1 5" << false << 0.0;
    QTest::newRow("comma") << "2,5" << false << 0.0;
    QTest::newRow("out of range") << "1e400" << false << 0.0;
    QTest::newRow("infinity word") << "inf" << false << 0.0;
}

void NumbersDatesTest::strictReading()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> read = strictNumber(text);
    QCOMPARE(read.has_value(), isNumber);
    // A refused text leaves the optional empty, and an empty one must not be dereferenced.
    if (isNumber)
        QCOMPARE(*read, value);
}

void NumbersDatesTest::requireNumberNamesTheField()
{
    QCOMPARE(requireNumber(QStringLiteral("3"), QStringLiteral("Qty")), 3.0);
    try {
        requireNumber(QStringLiteral("three"), QStringLiteral("Qty"));
        // Reached only if nothing was thrown; without it a reader that accepts words would pass.
        QFAIL("a word is not a quantity");
    } catch (const InputError& error) {
        QCOMPARE(error.text(), QStringLiteral("Qty must be a number"));
    }
}

void NumbersDatesTest::wholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<qint64>("value");
    // The cast matters: Qt Test requires the type of the data to match the column's, and a plain 7
    // is an int.
    QTest::newRow("whole") << "7" << "" << qint64(7);
    QTest::newRow("whole written with a point") << "7.0" << "" << qint64(7);
    QTest::newRow("beyond 16 bits") << "40000" << "" << qint64(40000);
    QTest::newRow("fraction") << "1.5" << "Party ID must be a whole number" << qint64(0);
    // A whole number, but above 2^53 (9007199254740992) a double can't hold every integer, so the
    // digits typed might not be the ones stored. The sixteen digits of 1234567890123456 below are
    // still under that limit and are accepted.
    QTest::newRow("too large to hold exactly") << "1e17" << "Party ID must be a whole number" << qint64(0);
    QTest::newRow("word") << "one" << "Party ID must be a number" << qint64(0);
    QTest::newRow("empty") << "" << "Party ID must be a number" << qint64(0);
    QTest::newRow("leading zeros") << "007" << "" << qint64(7);
    QTest::newRow("fifteen digits") << "999999999999999" << "" << qint64(999999999999999);
    QTest::newRow("sixteen digits") << "1234567890123456" << "" << qint64(1234567890123456);
    QTest::newRow("spaces around") << " 12 " << "" << qint64(12);
    QTest::newRow("digits and a letter") << "12a" << "Party ID must be a number" << qint64(0);
}

void NumbersDatesTest::wholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(qint64, value);
    try {
        QCOMPARE(requireWholeNumber(text, QStringLiteral("Party ID")), value);
        // Fails a row that should have been refused but returned its filler 0. The opposite case,
        // a good number refused, fails in the handler, where the message is compared with an empty
        // refusal.
        QVERIFY(refusal.isEmpty());
    } catch (const InputError& error) {
        QCOMPARE(error.text(), refusal);
    }
}

void NumbersDatesTest::numberTextIsShortest_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("half") << 12.5 << "12.5";
    // The sum is 0.30000000000000004 at 17 significant digits, so the text must be rounded to
    // fewer; the ten digits of 12345678.91 below must all survive.
    QTest::newRow("float noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("zero") << 0.0 << "0";
    // Compared as text, so "-0" would fail here although the two zeros are equal as doubles.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative") << -37.25 << "-37.25";
    QTest::newRow("a shop's year, to the paisa") << 12345678.91 << "12345678.91";
    QTest::newRow("no thousands separator") << 1234567.0 << "1234567";
    QTest::newRow("very large") << 1e20 << "1e+20";
}

void NumbersDatesTest::numberTextIsShortest()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(numberText(value), text);
}

void NumbersDatesTest::readingIgnoresTheLocale()
{
    // German writes the decimal sign as a comma and groups thousands with a point, so code that
    // followed the default locale would misread or refuse "12.5".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(leadingNumber(QStringLiteral("12.5")), 12.5);
    QCOMPARE(strictNumber(QStringLiteral("2.5")).value_or(-1), 2.5);
    QCOMPARE(numberText(2.5), QStringLiteral("2.5"));
    // The default holds for the whole process, so the tests that run after this one would
    // otherwise get the German one.
    QLocale::setDefault(QLocale::c());
}

void NumbersDatesTest::systemPatternGetsAFourDigitYear_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("written");
    // Day 18 can't be a month, so a swapped order of day and month shows up in the text and can't
    // be read back as a date.
    QTest::newRow("United States") << "en_US" << "12/18/2026";
    QTest::newRow("Britain") << "en_GB" << "18/12/2026";
    QTest::newRow("no locale of its own") << "C" << "12/18/2026";
}

void NumbersDatesTest::systemPatternGetsAFourDigitYear()
{
    QFETCH(QString, locale);
    QFETCH(QString, written);
    // With no pattern given, the locale decides the order of day and month. The year must still
    // have four digits: Qt reads a two-digit "26" as 1926, and the date would not survive the
    // round trip.
    const DateFormat dates({}, QLocale(locale));
    QCOMPARE(dates.text(QDate(2026, 12, 18)), written);
    QCOMPARE(dates.read(written), QDate(2026, 12, 18));
}

void NumbersDatesTest::todayReadsBackAsToday()
{
    const DateFormat dates;
    QVERIFY(dates.pattern().contains(QLatin1String("yyyy")));
    QCOMPARE(dates.read(dates.today()), QDate::currentDate());
    const DateFormat set(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(set.text(QDate(2014, 1, 5)), QStringLiteral("05.01.2014"));
}

void NumbersDatesTest::readingDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("the pattern") << "01/15/2013" << QDate(2013, 1, 15);
    QTest::newRow("blanks around") << " 02/01/2014 " << QDate(2014, 2, 1);
    QTest::newRow("not a date") << "yesterday" << QDate();
    // Refused rather than carried over into March.
    QTest::newRow("no such day") << "02/30/2014" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void NumbersDatesTest::readingDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    // A refused text becomes the invalid QDate() that the table's refused rows expect.
    QCOMPARE(dates.read(text).value_or(QDate()), date);
}

// Starts the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(NumbersDatesTest)
#include "tst_numbers_dates.moc"
