#include "shop/masters/masterimport.h"

#include "shop/masters/companymaster.h"
#include "shop/values/csv.h"
#include "shop/values/decimal.h"
#include "shop/values/numbers.h"
#include "shop/masters/partymaster.h"
#include "shop/masters/productimport.h"
#include "core/errors.h"
#include "store/batchinsert.h"
#include "store/dberror.h"
#include "store/journal.h"
#include "store/store.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace zelvor {

namespace {

// How an import saves its rows in turn: save throws UserError for a refused row, having written
// nothing of it; finish, after the last row, gives the refusals found only then and, when told to
// send, sends what is still waiting.
struct RowSaving {
    std::function<void(const QStringList&)> save;
    std::function<QVector<RowRefusal>(bool send)> finish = [](bool) { return QVector<RowRefusal>{}; };
};

// How one master's rows are saved: its columns, and the saving of a file's rows, which are all
// given at the start (their values in the columns' order).
struct MasterForm {
    Master master;
    QString name;
    QStringList columns;
    std::function<RowSaving(const Store&, const QVector<QStringList>& rows, bool write)> saving;
};

// Each row saved by its screen's Save, its own part of the file's transaction, undone alone when
// the row is refused.
RowSaving oneByOne(const Store& store, const std::function<void(const Store&, const QStringList&)>& save)
{
    return {[&store, save](const QStringList& values) { inTransaction(store, [&] { save(store, values); }); }};
}

// Products are checked against the master's names and item codes looked up once for the file, and
// made ready for storing beside it; each save takes the next row so made.
RowSaving productSaving(const Store& store, const QVector<QStringList>& rows, bool write)
{
    const auto products = std::make_shared<ProductImport>(store, rows, write);
    return {[products](const QStringList&) { products->addNext(); },
            [products](bool send) { return products->finish(send); }};
}

const std::vector<MasterForm>& masterForms()
{
    static const std::vector<MasterForm> forms{
        {Master::Products, QStringLiteral("products"),
         kProductColumns, productSaving},
        {Master::Parties, QStringLiteral("parties"),
         {"ID", "suppname", "shortname", "address", "city", "phone", "mobile", "pin", "cbso", "acctype"},
         [](const Store& store, const QVector<QStringList>&, bool) {
             return oneByOne(store, [](const Store& s, const QStringList& v) {
                 addParty(s, {.id = v[0], .name = v[1], .shortName = v[2], .address = v[3], .city = v[4],
                              .phone = v[5], .mobile = v[6], .pin = v[7], .cbso = v[8], .accType = v[9]});
             });
         }},
        {Master::Companies, QStringLiteral("companies"),
         {"companyname", "cmpid", "shortname", "address", "pin"},
         [](const Store& store, const QVector<QStringList>&, bool) {
             return oneByOne(store, [](const Store& s, const QStringList& v) {
                 saveCompany(s, {.code = v[1], .name = v[0], .shortName = v[2], .address = v[3], .pin = v[4]});
             });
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

// The row's values in the master's columns' order; none when it has not one field per column.
std::optional<QStringList> rowValues(const CsvRecord& row, const CsvRecord& heading, const QVector<qsizetype>& places)
{
    if (row.fields.size() != heading.fields.size())
        return std::nullopt;
    QStringList values;
    for (const qsizetype place : places)
        values << row.fields.at(place);
    return values;
}

// Saves one row as its screen does, or notes why it is refused; whether it was saved.
bool saveRow(const Store& store, const RowSaving& saving, const CsvRecord& row, const QStringList& values,
             ImportReport& report)
{
    try {
        saving.save(values);
        report.added << values;
        return true;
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
    return false;
}

// Rows saved whose refusal came only after the last row: taken from the rows added (addedLines
// holds the line of each), and told in the order of the file's lines. A refusal names a row by
// its place among the rows saved, whose lines are savedLines.
void refuseLate(const QVector<RowRefusal>& late, const QVector<int>& savedLines, const QVector<int>& addedLines,
                ImportReport& report)
{
    if (late.isEmpty())
        return;
    QHash<int, QString> reasons;
    for (const RowRefusal& refusal : late)
        reasons.insert(savedLines.at(refusal.row), refusal.reason);
    QVector<QStringList> added;
    for (qsizetype i = 0; i < report.added.size(); ++i) {
        if (!reasons.contains(addedLines.at(i)))
            added << report.added.at(i);
    }
    report.added = added;
    for (auto r = reasons.cbegin(); r != reasons.cend(); ++r)
        report.refused << RefusedRow{r.key(), r.value()};
    std::sort(report.refused.begin(), report.refused.end(),
              [](const RefusedRow& a, const RefusedRow& b) { return a.line < b.line; });
}

// Thrown to undo an import that is only tried, or that refused a row.
struct UnwrittenImport {
    ImportReport report;
};

// Checks every row below the heading line against the master and the rows above it, and with
// write saves them; tells progress after each.
ImportReport saveRows(const Store& store, const MasterForm& form, const CsvFile& file,
                      const QVector<qsizetype>& places, bool write, const ImportProgress& progress)
{
    const CsvRecord& heading = file.records.first();
    QVector<std::optional<QStringList>> rows;
    QVector<QStringList> fitting;
    for (qsizetype r = 1; r < file.records.size(); ++r) {
        rows << rowValues(file.records.at(r), heading, places);
        if (rows.last())
            fitting << *rows.last();
    }
    const RowSaving saving = form.saving(store, fitting, write);
    ImportReport report;
    QVector<int> savedLines;
    QVector<int> addedLines;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const CsvRecord& row = file.records.at(r + 1);
        if (rows.at(r)) {
            savedLines << row.line;
            if (saveRow(store, saving, row, *rows.at(r), report))
                addedLines << row.line;
        } else {
            report.refused << RefusedRow{row.line, QStringLiteral("%1 fields, where the first line names %2 columns")
                                                      .arg(row.fields.size())
                                                      .arg(heading.fields.size())};
        }
        if (progress)
            progress(r + 1, rows.size());
    }
    refuseLate(saving.finish(write && report.refused.isEmpty()), savedLines, addedLines, report);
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
    // Each row is checked as its screen checks a Save, inside the one transaction of the whole
    // file, so a row is checked against the rows above it too. A trial, or a file with a row
    // refused, leaves nothing written.
    const BulkWork bulk(store);
    try {
        return inTransaction(store, [&] {
            ImportReport saved = saveRows(store, form, file, places, write, progress);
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
