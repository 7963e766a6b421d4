#include "shop/masters/masterimport.h"

#include "shop/masters/companymaster.h"
#include "shop/values/csv.h"
#include "shop/values/decimal.h"
#include "shop/values/numbers.h"
#include "shop/masters/partymaster.h"
#include "shop/masters/productmaster.h"
#include "core/errors.h"
#include "store/dberror.h"
#include "store/journal.h"
#include "store/store.h"

#include <functional>

namespace zelvor {

namespace {

// How one master's rows are saved: its columns and its screen's Save, given a row's values.
struct MasterForm {
    Master master;
    QString name;
    QStringList columns;
    std::function<void(const Store&, const QStringList&)> save;
};

const std::vector<MasterForm>& masterForms()
{
    static const std::vector<MasterForm> forms{
        {Master::Products, QStringLiteral("products"),
         {"cmpid", "mfgname", "psrno", "prodname", "shortname", "model", "mrp", "wr", "rate", "boxno"},
         [](const Store& store, const QStringList& v) {
             const auto figure = [](const QString& text, const char* column) {
                 return productFigure(text, QStringLiteral("Column \"%1\"").arg(QLatin1String(column)));
             };
             saveProduct(store, {.cmpid = v[0], .mfgName = v[1], .psrno = v[2], .prodname = v[3], .shortName = v[4],
                                 .model = v[5], .mrp = figure(v[6], "mrp"), .wr = figure(v[7], "wr"),
                                 .rate = figure(v[8], "rate"), .boxno = v[9]});
         }},
        {Master::Parties, QStringLiteral("parties"),
         {"ID", "suppname", "shortname", "address", "city", "phone", "mobile", "pin", "cbso", "acctype"},
         [](const Store& store, const QStringList& v) {
             addParty(store,
                       {.id = v[0], .name = v[1], .shortName = v[2], .address = v[3], .city = v[4], .phone = v[5],
                        .mobile = v[6], .pin = v[7], .cbso = v[8], .accType = v[9]});
         }},
        {Master::Companies, QStringLiteral("companies"),
         {"companyname", "cmpid", "shortname", "address", "pin"},
         [](const Store& store, const QStringList& v) {
             saveCompany(store, {.code = v[1], .name = v[0], .shortName = v[2], .address = v[3], .pin = v[4]});
         }},
    };
    return forms;
}

const MasterForm& formOf(Master master)
{
    for (const MasterForm& form : masterForms()) {
        if (form.master == master)
            return form;
    }
    throw std::logic_error("a master without its form");
}

// Where each of the master's columns stands in the file's heading line; a reason when the
// heading does not name each column once.
std::optional<QString> placeColumns(const MasterForm& form, const QStringList& heading, QVector<qsizetype>& places)
{
    QStringList names;
    for (const QString& name : heading)
        names << name.trimmed().toLower();
    for (const QString& name : names) {
        if (!form.columns.contains(name, Qt::CaseInsensitive))
            return QStringLiteral("the first line names a column \"%1\"; the %2 columns are %3")
                .arg(name, form.name, form.columns.join(QStringLiteral(", ")));
    }
    for (const QString& column : form.columns) {
        const qsizetype at = names.indexOf(column.toLower());
        if (at < 0)
            return QStringLiteral("the first line lacks the column \"%1\"").arg(column);
        if (names.lastIndexOf(column.toLower()) != at)
            return QStringLiteral("the first line names the column \"%1\" twice").arg(column);
        places << at;
    }
    return std::nullopt;
}

// Saves one row as its screen does, or notes why it is refused.
void saveRow(const Store& store, const MasterForm& form, const CsvRecord& row, const QVector<qsizetype>& places,
             ImportReport& report)
{
    QStringList values;
    for (const qsizetype place : places)
        values << row.fields.at(place);
    try {
        // Its own part of the file's transaction, undone alone when the row is refused.
        inTransaction(store, [&] { form.save(store, values); });
        report.added << values;
    } catch (const ConnectionLost&) {
        throw;
    } catch (const DbError& error) {
        // A race lost with another counter is the whole file's: it is saved again from its first row.
        if (isRaceLost(store, error))
            throw;
        report.refused << RefusedRow{row.line, error.text()};
    } catch (const UserError& refusal) {
        report.refused << RefusedRow{row.line, refusal.text()};
    }
}

// Thrown to undo an import that is only tried, or that refused a row.
struct UnwrittenImport {
    ImportReport report;
};

// Saves every row below the heading line, telling progress after each.
ImportReport saveRows(const Store& store, const MasterForm& form, const CsvFile& file,
                      const QVector<qsizetype>& places, const ImportProgress& progress)
{
    ImportReport report;
    const CsvRecord& heading = file.records.first();
    for (qsizetype r = 1; r < file.records.size(); ++r) {
        const CsvRecord& row = file.records.at(r);
        if (row.fields.size() != heading.fields.size()) {
            report.refused << RefusedRow{row.line, QStringLiteral("%1 fields, where the first line names %2 columns")
                                                      .arg(row.fields.size())
                                                      .arg(heading.fields.size())};
        } else {
            saveRow(store, form, row, places, report);
        }
        if (progress)
            progress(r, file.records.size() - 1);
    }
    return report;
}

} // namespace

std::optional<Master> masterNamed(const QString& name)
{
    for (const MasterForm& form : masterForms()) {
        if (form.name == name)
            return form.master;
    }
    return std::nullopt;
}

QString masterName(Master master)
{
    return formOf(master).name;
}

QStringList masterColumns(Master master)
{
    return formOf(master).columns;
}

ImportReport importMaster(const Store& store, Master master, const QByteArray& csv, bool write,
                          const ImportProgress& progress)
{
    const MasterForm& form = formOf(master);
    ImportReport report;
    const CsvFile file = readCsv(csv);
    if (file.faultLine > 0) {
        report.refused << RefusedRow{file.faultLine, file.fault};
        return report;
    }
    if (file.records.isEmpty()) {
        report.refused << RefusedRow{1, QStringLiteral("the file is empty; its first line must name the columns %1")
                                            .arg(form.columns.join(QStringLiteral(",")))};
        return report;
    }
    const CsvRecord& heading = file.records.first();
    QVector<qsizetype> places;
    if (const std::optional<QString> fault = placeColumns(form, heading.fields, places)) {
        report.refused << RefusedRow{heading.line, *fault};
        return report;
    }
    // Each row is saved as its screen saves it, inside the one transaction of the whole file, so
    // a row is checked against the rows above it too. A trial, or a file with a row refused,
    // leaves nothing written.
    try {
        return inTransaction(store, [&] {
            ImportReport saved = saveRows(store, form, file, places, progress);
            if (!write || !saved.refused.isEmpty() || saved.added.isEmpty())
                throw UnwrittenImport{saved};
            appendJournal(store, {QStringLiteral("import"), form.name, {},
                                  {{"rows", QString::number(saved.added.size())}}});
            saved.written = true;
            return saved;
        });
    } catch (const UnwrittenImport& unwritten) {
        return unwritten.report;
    }
}

} // namespace zelvor
