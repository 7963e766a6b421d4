#pragma once

#include <QString>
#include <functional>

namespace zelvor {

// Where a command asks its questions: a line read after a prompt, and a secret one, which a
// terminal does not echo. From a pipe, each is the next line of standard input.
struct Prompter {
    std::function<QString(const QString& prompt)> line;
    std::function<QString(const QString& prompt)> secret;
    // Whether a person types the answers (a secret is then asked twice, to catch a slip).
    bool interactive = false;
};

// Standard input, and the prompts on the error output.
Prompter terminalPrompter();

} // namespace zelvor
