#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zelvor::test {

// A receipt printer's bytes read back as a person checks them: one entry for each command, by
// its name and numbers ("ESC @", "ESC t 16", "ESC ! 24", "GS V 66 3", "ESC p 0 25 250"), and
// each line of text, decoded from the code page, as it stands. An unknown byte below a space is
// named in hex ("0x07"), so that a stray one shows.
QStringList readEscpos(const QByteArray& bytes, const QString& codePage);

} // namespace zelvor::test
