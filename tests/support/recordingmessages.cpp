/*
 * Keeps messages and questions in lists instead of showing them, so a test never waits for a
 * person.
 */
#include "support/recordingmessages.h"

namespace zelvor::test {

void RecordingMessages::show(const QString& text, Icon icon)
{
    shown << text;
    icons << icon;
}

bool RecordingMessages::ask(const QString& question, Default defaultButton)
{
    questions << question;
    if (defaultButton == Default::No)
        askedDefaultNo << question;
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

void RecordingMessages::answer(std::initializer_list<bool> answers)
{
    for (bool a : answers)
        m_answers << a;
}

// Clears messages and their icons together to keep them paired; questions and unused answers stay.
QStringList RecordingMessages::take()
{
    QStringList all = shown;
    shown.clear();
    icons.clear();
    return all;
}

} // namespace zelvor::test
