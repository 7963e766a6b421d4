/*
 * Holds the texts that saving a company answers with, and reads the company table back in rowid
 * order for comparison.
 */
#pragma once

#include "support/testdb.h"

namespace zelvor::test {

inline const QString kCompanyAdded = QStringLiteral("Company Added Successfully");
inline const QString kCompanyCodeUsed = QStringLiteral("company id already used try another id");

inline QStringList companies(const TestDb& db)
{
    return db.rows(QStringLiteral("select cmpid, companyname, shortname, address, pin from companymaster order by rowid"));
}

} // namespace zelvor::test
