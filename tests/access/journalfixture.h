#pragma once

#include "shop/fixture.h"

#include <QJsonObject>

namespace zelvor::test {

// The journal's rows as "action|key", in order, the opening row left out.
QStringList journalled(const TestDb& db);
// One figure of the journal's last row, before or after.
QString lastFigure(const TestDb& db, const QString& side, const QString& figure);

// Lets the test change the journal as someone at the database would, past the program's guard:
// the trigger dropped or switched off, and on a server the rights given back.
void unguardJournal(const TestDb& db);

} // namespace zelvor::test
