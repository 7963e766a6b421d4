#pragma once

#include <QString>

namespace zelvor {

class Outcome;

// Every message and question of the program goes through here, so tests can read and answer them.
class Messages {
public:
    enum class Icon { None, Information };
    // The button that Enter presses in a question.
    enum class Default { Yes, No };

    virtual ~Messages() = default;
    // A modal message with one OK button.
    virtual void show(const QString& text, Icon icon = Icon::None) = 0;
    // A modal Yes/No question, with no icon; true for Yes. A question whose Yes destroys or ends
    // something has No as its default, so that a stray Enter keeps what was asked about. Every
    // question names its default here, so that nothing passing it on can lose it.
    virtual bool ask(const QString& question, Default defaultButton) = 0;

    // Shows what an action tells, each notice in turn, information ones with their sign.
    void tell(const Outcome& outcome);
};

// Modal message boxes with the program's title in their caption.
class BoxMessages final : public Messages {
public:
    void show(const QString& text, Icon icon = Icon::None) override;
    bool ask(const QString& question, Default defaultButton) override;
};

} // namespace zelvor
