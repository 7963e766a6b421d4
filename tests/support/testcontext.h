#pragma once

#include "print/lineprinter.h"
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
    LinePrinter printer;
    AppContext context;

    // What the printer wrote, as bytes.
    QByteArray printed() const;
};

} // namespace zelvor::test
