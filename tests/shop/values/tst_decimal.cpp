/*
 * Checks the reading, arithmetic and storing of Decimal, an exact figure with four decimals. Text
 * comes in through requireLeadingDecimal, which takes the number at the front, or requireDecimal,
 * which wants the whole text to be one, and results are compared through text(). product and
 * percentOf round to the fourth place, halves away from zero, while sum and difference are exact.
 * Refusals are InputErrors that begin with the field name the caller passes. storedValue and
 * storedDecimal carry a figure to its stored double and back.
 */
#include "shop/values/decimal.h"
#include "core/errors.h"

#include <QTest>

using namespace zelvor;

class DecimalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forgivingReading_data();
    void forgivingReading();
    void refusalsNameTheField_data();
    void refusalsNameTheField();
    void strictReadingWantsTheWholeText();
    void quantityTimesRate_data();
    void quantityTimesRate();
    void percentOfATotalIsRoundedOnce_data();
    void percentOfATotalIsRoundedOnce();
    void sumsAreExact();
    void figuresOutsideTheRangeAreTooLarge();
    void storedValuesReadBackWithoutTails_data();
    void storedValuesReadBackWithoutTails();
    void storedValuesGoInAndComeBackAlike_data();
    void storedValuesGoInAndComeBackAlike();
};

// Blanks, tabs and line feeds are skipped, and reading stops at the first character that cannot
// continue the number: 12kg gives 12, -3e2x gives -300. With no number at the front the result is
// 0, not a refusal.
void DecimalTest::forgivingReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal") << "12.5" << "12.5";
    QTest::newRow("unit after the number") << "12kg" << "12";
    QTest::newRow("letters only") << "abc" << "0";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("blank inside is skipped") << "1 5" << "15";
    QTest::newRow("tab and line feed skipped") << "\t1\n2" << "12";
    QTest::newRow("exponent then letters") << "-3e2x" << "-300";
    QTest::newRow("negative exponent") << "1235e-2" << "12.35";
    QTest::newRow("leading point") << " .5" << "0.5";
    // Zeros past the fourth place lose nothing when dropped, so they do not count as too many
    // decimals.
    QTest::newRow("trailing zeros beyond the fourth place") << "0.1000000" << "0.1";
    QTest::newRow("four places kept") << "-0.0001" << "-0.0001";
    QTest::newRow("comma ends the number") << "1,5" << "1";
    QTest::newRow("hexadecimal reads its 0") << "0x10" << "0";
    QTest::newRow("zero with a huge exponent") << "0e999999999999" << "0";
    QTest::newRow("widest figure") << "99999999999999.9999" << "99999999999999.9999";
    QTest::newRow("no binary tail") << "0.3" << "0.3";
}

void DecimalTest::forgivingReading()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(requireLeadingDecimal(text, QStringLiteral("Rate")).text(), shown);
}

// Figures that are too fine get one of two messages. 0.00001 has nothing but zeros within four
// places and is too small; 12.34567 would keep some digits and lose others, so it has too many
// decimals.
void DecimalTest::refusalsNameTheField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("a fifth decimal") << "12.34567" << "Rate has too many decimals";
    QTest::newRow("a fifth decimal by exponent") << "1.5e-4" << "Rate has too many decimals";
    QTest::newRow("below the smallest kept") << "0.00001" << "Rate is too small";
    QTest::newRow("subnormal double") << "1e-320" << "Rate is too small";
    QTest::newRow("past the widest") << "100000000000000" << "Rate is too large";
    QTest::newRow("beyond any double") << "1e308" << "Rate is too large";
    QTest::newRow("beyond every double") << "1e400" << "Rate is too large";
    // This exponent does not fit a 64-bit integer, so it must not wrap round to a smaller one
    // while it is read.
    QTest::newRow("a huge exponent") << "1e99999999999999999999" << "Rate is too large";
}

void DecimalTest::refusalsNameTheField()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        requireLeadingDecimal(text, QStringLiteral("Rate"));
        // Reached only when nothing was thrown; QFAIL records the failure and returns from the
        // slot.
        QFAIL("the figure was taken");
    } catch (const InputError& error) {
        QCOMPARE(error.text(), message);
    }
}

// Blanks around the number are allowed. The texts in the loop must be refused, though forgiving
// reading gives 12 for 12kg, 0 for an empty text and 1 for 1,5.
void DecimalTest::strictReadingWantsTheWholeText()
{
    QCOMPARE(requireDecimal(QStringLiteral(" -15.5 "), QStringLiteral("Qty")).text(), QStringLiteral("-15.5"));
    for (const char* text : {"12kg", "", "abc", "1,5", "inf", "NaN", "0x10"}) {
        try {
            requireDecimal(QString::fromLatin1(text), QStringLiteral("Qty"));
            QFAIL(text);
        } catch (const InputError& error) {
            QCOMPARE(error.text(), QStringLiteral("Qty must be a number"));
        }
    }
}

void DecimalTest::quantityTimesRate_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    QTest::newRow("three tenths") << "3" << "0.1" << "0.3";
    QTest::newRow("fractions of both") << "2.5" << "12.35" << "30.875";
    QTest::newRow("a third of a kilo") << "0.3333" << "45" << "14.9985";
    // In units of 0.0001 the factors are 999,999,990,000 and 9,999,999,900. Their product is about
    // 1e22, so a plain 64-bit multiplication would overflow although the amount itself fits.
    QTest::newRow("wide figures") << "99999999" << "999999.99" << "99999998000000.01";
    QTest::newRow("negative quantity") << "-3" << "12.35" << "-37.05";
    QTest::newRow("both negative") << "-0.5" << "-0.5" << "0.25";
    // 0.5 times 0.0001 is 0.00005, exactly half of the last kept place, and goes up to 0.0001; the
    // negative below goes to -0.0001.
    QTest::newRow("a half at the fifth place rounds up") << "0.5" << "0.0001" << "0.0001";
    QTest::newRow("a half rounds away from zero below it") << "-0.5" << "0.0001" << "-0.0001";
    QTest::newRow("just under a half rounds down") << "0.4999" << "0.0001" << "0";
    // The result must be a plain 0, without a minus sign.
    QTest::newRow("just under a half, negative") << "-0.4999" << "0.0001" << "0";
    QTest::newRow("…5 at the last kept place and beyond") << "1.0005" << "1.0001" << "1.0006";
    QTest::newRow("eighths") << "0.125" << "0.125" << "0.0156";
    QTest::newRow("eighths negative") << "-0.125" << "0.125" << "-0.0156";
    QTest::newRow("sixty-fourths") << "0.0625" << "0.5" << "0.0313";
    QTest::newRow("zero") << "0" << "999" << "0";
}

void DecimalTest::quantityTimesRate()
{
    QFETCH(QString, qty);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    const Decimal q = requireDecimal(qty, QStringLiteral("Qty"));
    const Decimal r = requireDecimal(rate, QStringLiteral("Rate"));
    QCOMPARE(product(q, r, QStringLiteral("Qty")).text(), amount);
    QCOMPARE(product(r, q, QStringLiteral("Qty")).text(), amount);
}

void DecimalTest::percentOfATotalIsRoundedOnce_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("discount");
    QTest::newRow("ten percent") << "1738.5" << "10" << "173.85";
    QTest::newRow("a fraction of a percent") << "0.01" << "0.5" << "0.0001";
    QTest::newRow("half a unit rounds away") << "0.03" << "0.5" << "0.0002";
    // 0.0099 times 0.5 over 100 is 0.0000495, which rounds to 0. Rounding the product first would
    // give 0.0050, and a hundredth of that, 0.00005, would then round up to 0.0001.
    QTest::newRow("just below a half") << "0.0099" << "0.5" << "0";
    QTest::newRow("negative total") << "-0.01" << "0.5" << "-0.0001";
    QTest::newRow("12.5 percent of 12.35") << "12.35" << "12.5" << "1.5438";
}

void DecimalTest::percentOfATotalIsRoundedOnce()
{
    QFETCH(QString, total);
    QFETCH(QString, percent);
    QFETCH(QString, discount);
    QCOMPARE(percentOf(requireDecimal(total, QStringLiteral("Total")), requireDecimal(percent, QStringLiteral("Discount")),
                       QStringLiteral("Discount"))
                 .text(),
             discount);
}

void DecimalTest::sumsAreExact()
{
    const Decimal tenth = requireDecimal(QStringLiteral("0.1"), QStringLiteral("Amount"));
    Decimal total;
    // A tenth has no exact binary form, so the same loop over doubles would drift away from 10000.
    for (int i = 0; i < 100000; ++i)
        total = sum(total, tenth, QStringLiteral("Amount"));
    QCOMPARE(total.text(), QStringLiteral("10000"));
    QCOMPARE(difference(total, requireDecimal(QStringLiteral("10000.0001"), QStringLiteral("Amount")),
                        QStringLiteral("Amount"))
                 .text(),
             QStringLiteral("-0.0001"));
}

void DecimalTest::figuresOutsideTheRangeAreTooLarge()
{
    // One unit is 0.0001, so adding it to the widest figure is the smallest step out of the range.
    const Decimal widest = requireDecimal(QStringLiteral("99999999999999.9999"), QStringLiteral("Qty"));
    const Decimal unit = Decimal::fromUnits(1);
    try {
        sum(widest, unit, QStringLiteral("Qty"));
        QFAIL("the sum was taken");
    } catch (const InputError& error) {
        QCOMPARE(error.text(), QStringLiteral("Qty is too large"));
    }
    try {
        product(widest, widest, QStringLiteral("Rate"));
        QFAIL("the product was taken");
    } catch (const InputError& error) {
        QCOMPARE(error.text(), QStringLiteral("Rate is too large"));
    }
    // The widest figure is held, but a stored double cannot give all of its digits back.
    try {
        storedValue(widest, QStringLiteral("Amount"));
        QFAIL("the figure was stored");
    } catch (const InputError& error) {
        QCOMPARE(error.text(), QStringLiteral("Amount is too large"));
    }
    QCOMPARE(difference(Decimal(), widest, QStringLiteral("Qty")).text(), QStringLiteral("-99999999999999.9999"));
}

// A stored double may carry a small error from earlier sums. Reading rounds it to four places:
// 12349999.9997763 gives 12349999.9998, as its fifth decimal is 7.
void DecimalTest::storedValuesReadBackWithoutTails_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three times a tenth") << 0.30000000000000004 << "0.3";
    QTest::newRow("a drifted register total") << 1235000.00000001 << "1235000";
    QTest::newRow("a drifted sum") << 12349999.9997763 << "12349999.9998";
    QTest::newRow("a drifted tenth sum") << 10000.0000000188 << "10000";
    // A double holds 0.00015 only approximately, yet it must count as the half and round away from
    // zero.
    QTest::newRow("a fifth decimal half rounds away") << 0.00015 << "0.0002";
    QTest::newRow("negative half away") << -2.00005 << "-2.0001";
    QTest::newRow("wide and paisa-exact") << 999999990000.01 << "999999990000.01";
    QTest::newRow("whole and wide") << 99999999999999.0 << "99999999999999";
}

void DecimalTest::storedValuesReadBackWithoutTails()
{
    QFETCH(double, stored);
    QFETCH(QString, shown);
    // A missing figure would become 0 here, which no row expects, so a failed read cannot pass
    // unnoticed.
    QCOMPARE(storedDecimal(stored).value_or(Decimal()).text(), shown);
    QCOMPARE(storedDecimal(QVariant(stored)).value_or(Decimal()).text(), shown);
}

// A double keeps 15 significant digits, and the widest rows here with decimals use just that many:
// eleven and four, or thirteen and two.
void DecimalTest::storedValuesGoInAndComeBackAlike_data()
{
    QTest::addColumn<QString>("figure");
    QTest::newRow("paisa") << "12.35";
    QTest::newRow("ten-thousandths") << "-0.0001";
    QTest::newRow("eleven whole digits, four decimals") << "99999999999.9999";
    QTest::newRow("wide paisa") << "9999999999999.99";
    QTest::newRow("widest whole") << "99999999999999";
}

void DecimalTest::storedValuesGoInAndComeBackAlike()
{
    QFETCH(QString, figure);
    const Decimal value = requireDecimal(figure, QStringLiteral("Amount"));
    QCOMPARE(storedDecimal(storedValue(value, QStringLiteral("Amount"))), std::optional<Decimal>(value));
    // A figure held as text must read back to the same value as one held as a double.
    QCOMPARE(storedDecimal(QVariant(figure)), std::optional<Decimal>(value));
}

QTEST_MAIN(DecimalTest)
#include "tst_decimal.moc"
