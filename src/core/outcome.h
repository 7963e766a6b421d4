#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace zelvor {

// A message for the user; an information one is shown with the information sign.
struct Notice {
    enum class Kind { Plain, Information };
    QString text;
    Kind kind = Kind::Plain;
};

// What an action tells its screen once it has run: its notices, in the order they arose.
class Outcome {
public:
    Outcome() = default;
    explicit Outcome(const QString& text) { *this << text; }

    // Adds a plain notice.
    Outcome& operator<<(const QString& text);
    void inform(const QString& text);

    const QVector<Notice>& notices() const { return m_notices; }
    QStringList texts() const;
    bool isEmpty() const { return m_notices.isEmpty(); }

private:
    QVector<Notice> m_notices;
};

} // namespace zelvor
