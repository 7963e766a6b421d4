/*
 * Reads answers from standard input for commands run without a window, and turns the terminal's
 * echo off while a secret is typed.
 */
#include "shell/terminal.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace zelvor {

namespace {

QString readLine(const QString& prompt)
{
    // Piped input gets no prompt, which keeps the error output free for real messages.
    if (isatty(STDIN_FILENO)) {
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    }
    std::string line;
    std::getline(std::cin, line);
    // Lines ending in CR LF would otherwise leave the CR as part of a password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

QString readSecret(const QString& prompt)
{
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= tcflag_t(~ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    const QString secret = readLine(prompt);
    if (terminal) {
        // The saved settings bring the echo back; the newline stands in for the Enter that was not
        // shown.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputs("\n", stderr);
    }
    return secret;
}

} // namespace

Prompter terminalPrompter()
{
    return {readLine, readSecret, bool(isatty(STDIN_FILENO))};
}

} // namespace zelvor
