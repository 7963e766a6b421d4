/*
 * Gathers an action's notices in the order they are added, plain ones by the chaining operator and
 * information ones by inform.
 */
#include "core/outcome.h"

namespace zelvor {

Outcome& Outcome::operator<<(const QString& text)
{
    m_notices << Notice{text, Notice::Kind::Plain};
    return *this;
}

void Outcome::inform(const QString& text)
{
    m_notices << Notice{text, Notice::Kind::Information};
}

QStringList Outcome::texts() const
{
    QStringList texts;
    texts.reserve(m_notices.size());
    for (const Notice& notice : m_notices)
        texts << notice.text;
    return texts;
}

} // namespace zelvor
