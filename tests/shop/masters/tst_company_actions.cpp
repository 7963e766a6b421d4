/*
 * Checks that saveCompany refuses a company code already stored and writes empty fields as empty
 * texts. The first test stores one company, tries a second and compares the table before and
 * after, so a refusal must leave no trace. A success and a thrown UserError share one test body,
 * and the data row says which of them is due.
 */
#include "shop/masters/companymaster.h"
#include "shop/companyfixture.h"
#include "core/errors.h"
#include "support/testdb.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

class CompanyActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codeMustBeNew_data();
    void codeMustBeNew();
    void savedEmptyFieldsAreEmptyTexts();
};

void CompanyActionsTest::codeMustBeNew_data()
{
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<QString>("newCode");
    QTest::addColumn<bool>("refused");
    QTest::newRow("same code, other name") << "C1" << "C1" << true;
    QTest::newRow("same code in other letter case") << "c1" << "C1" << true;
    // An empty code is a code like any other here: the first save takes it, and the second is
    // refused as a duplicate.
    QTest::newRow("empty code after an empty code") << "" << "" << true;
    QTest::newRow("other code, same name") << "C1" << "C2" << false;
    QTest::newRow("empty code after a real one") << "C1" << "" << false;
}

void CompanyActionsTest::codeMustBeNew()
{
    QFETCH(QString, storedCode);
    QFETCH(QString, newCode);
    QFETCH(bool, refused);
    TestDb db;
    saveCompany(db.store(), {storedCode, QStringLiteral("ACME"), {}, {}, {}});
    // Taken after the first save, so the second may add exactly one line to it or, when refused,
    // none.
    const QStringList before = companies(db);
    try {
        const Outcome result =
            saveCompany(db.store(), {newCode, QStringLiteral("ACME"), QStringLiteral("AC"), QStringLiteral("MAIN ROAD"),
                                     QStringLiteral("600001")});
        QVERIFY(!refused);
        QCOMPARE(result.texts(), QStringList{kCompanyAdded});
        QCOMPARE(companies(db), before + QStringList{newCode + QStringLiteral("|ACME|AC|MAIN ROAD|600001")});
    } catch (const UserError& error) {
        QVERIFY(refused);
        QCOMPARE(error.text(), kCompanyCodeUsed);
        QCOMPARE(companies(db), before);
    }
}

void CompanyActionsTest::savedEmptyFieldsAreEmptyTexts()
{
    TestDb db;
    saveCompany(db.store(), {QStringLiteral("C1"), {}, QString(), QStringLiteral(""), {}});
    // The fields mix null strings and an empty one, and all must be stored alike. Comparing a null
    // column with '' gives null in SQL, not 1, so a null would show up here.
    QCOMPARE(db.rows(QStringLiteral("select companyname is null, shortname = '', address = '', pin = '' from companymaster")),
             QStringList{QStringLiteral("0|1|1|1")});
}

QTEST_GUILESS_MAIN(CompanyActionsTest)

#include "tst_company_actions.moc"
