#include "shell/passwordcommand.h"

#include "shell/settings.h"
#include "store/errors.h"

#include <cstdio>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace zelvor {

namespace {

// One line of standard input without its line end; none at its end.
std::optional<QString> readLine()
{
    std::string line;
    int c = 0;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(char(c));
    }
    if (!any)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

// A line typed at the terminal, not echoed.
std::optional<QString> askHidden(const char* prompt)
{
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    termios shown{};
    const bool terminal = ::tcgetattr(STDIN_FILENO, &shown) == 0;
    if (terminal) {
        termios hidden = shown;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    const std::optional<QString> line = readLine();
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &shown);
    std::fputs("\n", stderr);
    return line;
}

} // namespace

CommandOutcome setServerPassword(const ProgramFiles& files)
{
    std::optional<QString> password;
    if (::isatty(STDIN_FILENO)) {
        password = askHidden("The database server's password (not shown): ");
        const std::optional<QString> again = askHidden("The same password again: ");
        if (password && again != password)
            return {1, {}, QStringLiteral("The two passwords differ; %1 was left as it was.\n").arg(files.settings())};
    } else {
        password = readLine();
    }
    if (!password || password->isEmpty())
        return {1, {}, QStringLiteral("No password was given; %1 was left as it was.\n").arg(files.settings())};
    try {
        storeServerPassword(files.settings(), *password);
    } catch (const UserError& error) {
        return {1, {}, error.text() + QLatin1Char('\n')};
    }
    return {0, QStringLiteral("The server's password is stored in %1, which only its owner can read.\n").arg(files.settings()),
            {}};
}

} // namespace zelvor
