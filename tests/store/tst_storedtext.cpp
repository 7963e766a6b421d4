/*
 * Checks the store's own writers of JSON and UTF-8 against Qt's, byte for byte. A shared table of
 * awkward texts feeds both the object test and the UTF-8 test, and each takes its expected bytes
 * from Qt at run time. Lists of rows are checked with fixed figures instead, partly against Qt and
 * partly against text written out by hand.
 */
#include "store/jsontext.h"
#include "store/utf8.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace zelvor;

// Texts the store writes by its own quick writers, which must give the bytes Qt's give: the journal's
// stored rows were written by QJsonDocument and are checked by writing their figures again with
// it, and the file's values were bound as QString::toUtf8 made them.
class StoredTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anObjectIsWrittenAsQJsonDocumentWritesIt_data() { awkwardTexts(); }
    void anObjectIsWrittenAsQJsonDocumentWritesIt();
    void rowsAreWrittenAsQJsonDocumentWritesThem();
    void utf8IsWrittenAsQtWritesIt_data() { awkwardTexts(); }
    void utf8IsWrittenAsQtWritesIt();

private:
    static void awkwardTexts();
};

namespace {

// Builds a text from single UTF-16 units, so that it can hold half a surrogate pair, which a
// well-formed literal cannot.
QString text(std::initializer_list<char16_t> units)
{
    QString s;
    for (const char16_t u : units)
        s += QChar(u);
    return s;
}

} // namespace

// Both tests run every row, so a case added here has to make sense for JSON and for plain UTF-8.
void StoredTextTest::awkwardTexts()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "TEA 250G";
    QTest::newRow("empty") << "";
    QTest::newRow("null") << QString();
    QTest::newRow("quote and backslash") << R"(Tea "Gold" 1\2)";
    QTest::newRow("named controls") << "a\bb\fc\nd\re\tf";
    QTest::newRow("other controls") << text({u'x', 0x01, 0x1f, 0x0b, u'y'});
    QTest::newRow("delete and slash") << text({0x7f, u'/', u'<'});
    QTest::newRow("accented") << "Café Crème";
    QTest::newRow("other scripts") << "日本茶 чай";
    QTest::newRow("a pair of surrogates") << "mug 😀";
    QTest::newRow("a lone high surrogate at the end") << text({u'a', 0xd83d});
    QTest::newRow("a lone high surrogate before a letter") << text({0xd83d, u'a'});
    QTest::newRow("a lone low surrogate") << text({u'a', 0xde00, u'b'});
    // The first high surrogate stands alone and the second pairs with the low one, so a writer
    // must not skip two units after a failed pair.
    QTest::newRow("two high surrogates, then a low one") << text({0xd83d, 0xd83d, 0xde00});
    QTest::newRow("unassigned and private use") << text({0xfffe, 0xffff, 0xe000});
    // The units stand at the edges of the lengths: one byte up to 0x7f, two up to 0x7ff, three up
    // to 0xffff. The last two form a pair, U+10FFFF, the highest code point, in four bytes.
    QTest::newRow("each length of UTF-8") << text({0x7f, 0x80, 0x7ff, 0x800, 0xffff, 0xdbff, 0xdfff});
}

void StoredTextTest::anObjectIsWrittenAsQJsonDocumentWritesIt()
{
    QFETCH(QString, value);
    // The names are out of alphabetical order on purpose: QJsonObject writes its keys sorted,
    // boxno first, so the writer has to sort them too and still match each value to its name.
    const QStringList names = {"rate", "boxno", "psrno", "cmpid", "mfgname", "wr"};
    QStringList values;
    QJsonObject object;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Every second value gets a digit after it, so a lone surrogate at the end of the text is
        // also tried with a character following.
        const QString v = i % 2 == 0 ? value : value + QString::number(i);
        values << v;
        object.insert(names.at(i), v);
    }
    const QString expected = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    // The expected text has been through UTF-8, where a lone surrogate cannot survive. The
    // writer's text must therefore hold Qt's replacement already, before any conversion to bytes.
    QCOMPARE(JsonObjectWriter(names).text(values), expected);
    QCOMPARE(JsonObjectWriter(names).text(values).toUtf8(), QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void StoredTextTest::rowsAreWrittenAsQJsonDocumentWritesThem()
{
    // 9007199254740993 is 2^53 + 1, which a double would round to an even neighbour; the figure
    // must be written as a whole number.
    const QVector<QVariantList> rows = {{QStringLiteral("HV"), qint64(12)},
                                        {QStringLiteral(R"(a "b" \c)"), qint64(-3)},
                                        {QStringLiteral("日本\n"), qint64(9007199254740993)}};
    QJsonArray array;
    for (const QVariantList& row : rows)
        array.append(QJsonArray{row.at(0).toString(), row.at(1).toLongLong()});
    QCOMPARE(jsonRowsText(rows).toUtf8(), QJsonDocument(array).toJson(QJsonDocument::Compact));
    QCOMPARE(jsonRowsText({}), QString("[]"));
    // Rows of a single value are written flat, as bare values in one list, and not each in
    // brackets of its own.
    const QVector<QVariantList> values = {{QStringLiteral("TEA")}, {QStringLiteral("\"SOAP\"")}, {qint64(7)}};
    const QString expected = QStringLiteral("[\"TEA\",\"\\\"SOAP\\\"\",7]");
    QCOMPARE(jsonRowsText(values), expected);
}

void StoredTextTest::utf8IsWrittenAsQtWritesIt()
{
    QFETCH(QString, value);
    // The buffer starts with other bytes, so a writer that appended, or failed to cut the length,
    // would be caught, above all by the empty text.
    QByteArray out("left from a longer text before, which must not show through");
    writeUtf8(out, value);
    QCOMPARE(out, value.toUtf8());
    // The same buffer is used again for a text twice as long, so it must also grow properly from
    // the shorter result.
    writeUtf8(out, value + value);
    QCOMPARE(out, (value + value).toUtf8());
}

QTEST_MAIN(StoredTextTest)
#include "tst_storedtext.moc"
