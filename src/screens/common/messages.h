#pragma once

#include <QString>

namespace zelvor {

class Outcome;

// Every message and question of the program goes through here, so tests can read and answer them.
class Messages {
public:
    enum class Icon { None, Information };

    virtual ~Messages() = default;
    // A modal message with one OK button.
    virtual void show(const QString& text, Icon icon = Icon::None) = 0;
    // A modal Yes/No question; true for Yes.
    virtual bool ask(const QString& question) = 0;
    // The same for a question whose Yes destroys or ends something: No is the default button,
    // so that a stray Enter keeps what was asked about.
    virtual bool askDefaultNo(const QString& question) { return ask(question); }

    // Shows what an action tells, each notice in turn, information ones with their sign.
    void tell(const Outcome& outcome);
};

// Modal message boxes with the program's title in their caption.
class BoxMessages final : public Messages {
public:
    void show(const QString& text, Icon icon = Icon::None) override;
    bool ask(const QString& question) override;
    bool askDefaultNo(const QString& question) override;
};

} // namespace zelvor
