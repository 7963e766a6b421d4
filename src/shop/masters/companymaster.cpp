/*
 * Stores a new company and its journal entry in one transaction, so that neither is kept without
 * the other. The steps run in a fixed order: lock, check of the code, insert, journal.
 */
#include "shop/masters/companymaster.h"

#include "core/errors.h"
#include "store/journal.h"
#include "store/store.h"

namespace zelvor {

Outcome saveCompany(const Store& store, const CompanyFields& fields)
{
    inTransaction(store, [&] {
        // Two counters cannot both find a code free and then both take it.
        store.lock(QStringLiteral("companymaster codes"), QStringLiteral("a new company"));
        const bool used = store.scalar(QStringLiteral("select count(*) as used from companymaster where cmpid=?"),
                                       {fields.code})
                              .toInt() > 0;
        // Thrown inside the transaction and passed on to the caller, so the success message below
        // is not reached.
        if (used)
            throw UserError(QStringLiteral("company id already used try another id"));
        store.exec(QStringLiteral("insert into companymaster (companyname, cmpid, shortname, address, pin) "
                                  "values (?, ?, ?, ?, ?)"),
                   {fields.name, fields.code, fields.shortName,
                    fields.address, fields.pin});
        // The figures are read back from the table by code, so this must follow the insert. The
        // empty braces are the figures before: a new company has none.
        appendJournal(store, {QStringLiteral("company add"), QStringLiteral("company %1").arg(fields.code), {},
                              rowFigures(store, QStringLiteral("companymaster"), QStringLiteral("cmpid=?"),
                                         {fields.code})});
    });
    return Outcome(QStringLiteral("Company Added Successfully"));
}

} // namespace zelvor
