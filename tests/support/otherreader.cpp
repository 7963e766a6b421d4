// Another program on the same computer reading a shop file, as the engine's own command or a
// backup script would: it opens the file, prints the first value its statement finds, and goes.
#include <cstdio>
#include <sqlite3.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATABASE STATEMENT\n", argv[0]);
        return 2;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v2(db, argv[2], -1, &statement, nullptr);
    if (code == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        std::printf("%s\n", reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    else
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return code == SQLITE_OK ? 0 : 1;
}
