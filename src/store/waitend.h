#pragma once

#include <QString>

namespace zelvor {

// How a statement the server waited on ended: done, given up by the clerk, refused by the server
// (its error number and message), or cut off with the connection.
struct WaitEnd {
    enum class Kind { Done, GivenUp, Refused, Lost };
    Kind kind = Kind::Done;
    QString number;
    QString message;
};

} // namespace zelvor
