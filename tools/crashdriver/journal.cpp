/*
 * Keeps the journal as lines of tab-separated fields and reads them back into entries. intent
 * turns an action into texts with actionFields, encodes each and hands the line to append;
 * readJournal splits a line, decodes the fields and rebuilds the action with actionOf.
 * actionFields and actionOf must agree on the name and position of every field. A done line
 * carries only a number and marks the entry before it.
 */
#include "journal.h"

#include <QFile>
#include <QUrl>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace zelvor::crash {

namespace {

// A tab inside a field is written as %09, so splitting on this character finds only the borders
// between fields. done has the same tab in its literal; change both together.
const QChar kSeparator = QLatin1Char('\t');

// Field texts may hold any character; percent-encoding keeps a record on one line.
QString encoded(const QString& text)
{
    // The encoded text is plain ASCII, so Latin-1 loses nothing in either direction: "RAM & SONS"
    // becomes "RAM%20%26%20SONS".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString decoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toLatin1());
}

QStringList actionFields(const CrashAction& action)
{
    const LineFields& l = action.line;
    switch (action.kind) {
    case CrashAction::Kind::Receipt:
        return {QStringLiteral("receipt"), action.receiptNo, action.account, action.amount};
    case CrashAction::Kind::Cancel:
        return {QStringLiteral("cancel"), action.voucher, l.number, l.trans};
    case CrashAction::Kind::Settle:
        return {QStringLiteral("settle"), action.voucher, l.number, l.trans};
    case CrashAction::Kind::Discount:
        return {QStringLiteral("discount"), action.voucher, l.number, l.trans, action.percent};
    case CrashAction::Kind::Company:
        return {QStringLiteral("company"), action.id, action.name};
    case CrashAction::Kind::Party:
        return {QStringLiteral("party"), action.id, action.name, action.city};
    case CrashAction::Kind::PartyUpdate:
        return {QStringLiteral("partyupdate"), action.id, action.name, action.city};
    case CrashAction::Kind::PartyDelete:
        return {QStringLiteral("partydelete"), action.id};
    case CrashAction::Kind::Post:
        break;
    }
    // Thirteen texts, which actionOf reads back as positions 0 to 12; a new field belongs at the
    // end, or the positions there must move too.
    return {QStringLiteral("post"), action.voucher, l.number, l.trans, l.date, l.party, l.product,
            l.code, l.cmpid, l.psrno, l.figures.qty.text(), l.figures.rate.text(), l.figures.amount.text()};
}

// These kinds share one layout of ID, name and city, so one loop in actionOf reads them all.
// Shorter records leave the later fields empty.
const std::pair<const char*, CrashAction::Kind> kMasterKinds[] = {{"company", CrashAction::Kind::Company},
                                                                   {"party", CrashAction::Kind::Party},
                                                                   {"partyupdate", CrashAction::Kind::PartyUpdate},
                                                                   {"partydelete", CrashAction::Kind::PartyDelete}};

// value gives an empty text for a position past the end, so a short record does not fail. A name
// that matches no kind is read as a posting.
CrashAction actionOf(const QStringList& f)
{
    CrashAction action;
    for (const auto& [name, kind] : kMasterKinds) {
        if (f.value(0) == QLatin1String(name)) {
            action.kind = kind;
            action.id = f.value(1);
            action.name = f.value(2);
            action.city = f.value(3);
            return action;
        }
    }
    if (f.value(0) == QLatin1String("discount")) {
        action.kind = CrashAction::Kind::Discount;
        action.voucher = f.value(1);
        action.line.number = f.value(2);
        action.line.trans = f.value(3);
        action.percent = f.value(4);
        return action;
    }
    if (f.value(0) == QLatin1String("receipt")) {
        action.kind = CrashAction::Kind::Receipt;
        action.receiptNo = f.value(1);
        action.account = f.value(2);
        action.amount = f.value(3);
        return action;
    }
    // Cancellations, settlements and postings all have the voucher in position 1.
    action.voucher = f.value(1);
    if (f.value(0) == QLatin1String("cancel") || f.value(0) == QLatin1String("settle")) {
        action.kind = f.value(0) == QLatin1String("cancel") ? CrashAction::Kind::Cancel : CrashAction::Kind::Settle;
        action.line.number = f.value(2);
        action.line.trans = f.value(3);
        return action;
    }
    action.line = {f.value(2), f.value(3), f.value(4), f.value(5), f.value(6), f.value(7),
                   f.value(8), f.value(9), readLineFigures(f.value(10), f.value(11), f.value(12))};
    return action;
}

} // namespace

JournalWriter::JournalWriter(const QString& path)
{
    // O_APPEND adds to what earlier runs wrote, and main carries on their numbering. If this fails
    // the constructor throws, so the destructor does not run and close never gets a bad
    // descriptor.
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (m_fd < 0)
        throw std::runtime_error("cannot open the journal " + path.toStdString());
}

JournalWriter::~JournalWriter()
{
    ::close(m_fd);
}

void JournalWriter::intent(int number, const CrashAction& action)
{
    // Cancelling sales voucher 12 of type C as action 7 gives the fields intent, 7, cancel, S, 12,
    // C.
    QStringList fields{QStringLiteral("intent"), QString::number(number)};
    for (const QString& field : actionFields(action))
        fields << encoded(field);
    append(fields.join(kSeparator));
}

void JournalWriter::done(int number)
{
    append(QStringLiteral("done\t%1").arg(number));
}

void JournalWriter::append(const QString& record)
{
    // The line end goes out last in the same write, as readJournal takes it for the sign of a
    // complete record.
    const QByteArray line = record.toUtf8() + '\n';
    // A short write counts as a failure too, and fsync runs only once the whole line is written.
    if (::write(m_fd, line.constData(), size_t(line.size())) != line.size() || ::fsync(m_fd) != 0)
        throw std::runtime_error("cannot write the journal");
}

QVector<JournalEntry> readJournal(const QString& path)
{
    QVector<JournalEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        // A record cut short by a kill has no line end and was never acted upon.
        if (!raw.endsWith('\n'))
            break;
        // The line end is cut off first, or it would stick to the last field.
        const QStringList fields = QString::fromUtf8(raw.chopped(1)).split(kSeparator);
        const int number = fields.value(1).toInt();
        if (fields.value(0) == QLatin1String("done")) {
            // Only the newest intent can still be waiting for its commit.
            if (!entries.isEmpty() && entries.last().number == number)
                entries.last().done = true;
            continue;
        }
        // Decoding has to follow the split, since a decoded text may itself hold a tab. Leaving
        // out the record type and number puts the kind's name at position 0, where actionOf looks
        // for it.
        QStringList actionTexts;
        for (const QString& field : fields.mid(2))
            actionTexts << decoded(field);
        // An entry that stays false may still have committed, because a kill can fall between the
        // commit and its done record.
        entries.push_back({number, actionOf(actionTexts), false});
    }
    return entries;
}

} // namespace zelvor::crash
