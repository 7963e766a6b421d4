#pragma once

#include "screens/common/messages.h"

#include <QList>
#include <QStringList>

namespace zelvor::test {

// Records every message and question; answers questions from a queue (No when it is empty).
class RecordingMessages final : public Messages {
public:
    void show(const QString& text, Icon icon = Icon::None) override;
    // Records the question in questions, and in askedDefaultNo too when No is its default.
    bool ask(const QString& question, Default defaultButton) override;

    // Answers for the next questions, in order.
    void answer(std::initializer_list<bool> answers);
    // Everything shown so far, and forgets it.
    QStringList take();

    QStringList shown;
    QList<Icon> icons;
    QStringList questions;
    QStringList askedDefaultNo;

private:
    QList<bool> m_answers;
};

} // namespace zelvor::test
