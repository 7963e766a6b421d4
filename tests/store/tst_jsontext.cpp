/*
 * Checks that JsonObjectWriter and jsonRowsText write the same text as compact QJsonDocument
 * output, with Qt's own writer as the reference instead of expected strings typed by hand. One
 * test puts each sample value of its data table through an object of six fields; the other writes
 * rows of a string and a whole number as nested arrays.
 */
#include "store/jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace zelvor;

// The journal's stored rows were written by QJsonDocument and are checked by writing their figures
// again with it: the writer must give the same bytes for every text a product can hold.
class JsonTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anObjectIsWrittenAsQJsonDocumentWritesIt_data();
    void anObjectIsWrittenAsQJsonDocumentWritesIt();
    void rowsAreWrittenAsQJsonDocumentWritesThem();
};

namespace {

// Builds the string from single UTF-16 units, so that a sample can hold a lone surrogate, which
// valid UTF-8 cannot carry.
QString text(std::initializer_list<char16_t> units)
{
    QString s;
    for (const char16_t u : units)
        s += QChar(u);
    return s;
}

} // namespace

void JsonTextTest::anObjectIsWrittenAsQJsonDocumentWritesIt_data()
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
    QTest::newRow("two high surrogates, then a low one") << text({0xd83d, 0xd83d, 0xde00});
    QTest::newRow("unassigned and private use") << text({0xfffe, 0xffff, 0xe000});
}

void JsonTextTest::anObjectIsWrittenAsQJsonDocumentWritesIt()
{
    QFETCH(QString, value);
    // These names are not in alphabetical order, but QJsonObject keeps its keys sorted: the
    // expected text starts with boxno, while the values are handed over in the order of the names.
    const QStringList names = {"rate", "boxno", "psrno", "cmpid", "mfgname", "wr"};
    QStringList values;
    QJsonObject object;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Fields at odd places get their index appended: for TEA 250G, rate holds TEA 250G and
        // boxno holds TEA 250G1, so a value written under its neighbour's name shows.
        const QString v = i % 2 == 0 ? value : value + QString::number(i);
        values << v;
        object.insert(names.at(i), v);
    }
    const QString expected = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    QCOMPARE(JsonObjectWriter(names).text(values), expected);
    QCOMPARE(JsonObjectWriter(names).text(values).toUtf8(), QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void JsonTextTest::rowsAreWrittenAsQJsonDocumentWritesThem()
{
    // The last number is 2^53 + 1, which a double would round to 9007199254740992, so a writer
    // that passes whole numbers through a double fails here.
    const QVector<QVariantList> rows = {{QStringLiteral("HV"), qint64(12)},
                                        {QStringLiteral(R"(a "b" \c)"), qint64(-3)},
                                        {QStringLiteral("日本\n"), qint64(9007199254740993)}};
    QJsonArray array;
    for (const QVariantList& row : rows)
        array.append(QJsonArray{row.at(0).toString(), row.at(1).toLongLong()});
    QCOMPARE(jsonRowsText(rows).toUtf8(), QJsonDocument(array).toJson(QJsonDocument::Compact));
    QCOMPARE(jsonRowsText({}), QString("[]"));
}

QTEST_MAIN(JsonTextTest)
#include "tst_jsontext.moc"
