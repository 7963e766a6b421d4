#pragma once

#include "screens/common/context.h"
#include "support/recordingmessages.h"
#include "support/testdb.h"

namespace zelvor::test {

// A database, recorded messages, the date pattern MM/dd/yyyy and a printer writing to a file:
// what a screen needs, for tests.
class TestContext : public TestShop {
public:
    TestContext();

    RecordingMessages messages;
    QString printerFile;
    PrintDesk printer;
    AppContext context;

    // What the printer wrote, as bytes, once every printout given so far is out.
    QByteArray printed();
};

} // namespace zelvor::test
