#pragma once

class QSqlDatabase;

namespace zelvor {

// Makes LIKE on this connection ignore the case of every letter, not only of ASCII ones, so that
// "café" typed on a screen that keeps lower case finds the party stored as "CAFÉ".
// The wildcards keep their meaning: % any run of characters, _ one character.
void matchLikeIgnoringCase(const QSqlDatabase& db);

} // namespace zelvor
