/*
 * Gives the buttons of a screen distinct Alt keys. A first pass collects the keys in use, and a
 * second lets the first holder keep a key and finds a free one for later holders.
 */
#include "shell/accesskeys.h"

#include <QAbstractButton>
#include <QWidget>

namespace zelvor {

namespace {

QKeySequence altWith(QChar letter)
{
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.toUpper().unicode())));
}

QKeySequence freeKey(const QString& caption, const QList<QKeySequence>& used)
{
    for (const QChar c : caption) {
        // Limited to ASCII, where the upper-case character code equals the Qt::Key value.
        if (c.isLetterOrNumber() && c.unicode() < 128 && !used.contains(altWith(c)))
            return altWith(c);
    }
    return {};
}

} // namespace

QKeySequence accessKey(const QString& caption)
{
    return QKeySequence::mnemonic(caption);
}

void separateAccessKeys(QWidget& screen, const QList<QKeySequence>& taken)
{
    const QList<QAbstractButton*> buttons = screen.findChildren<QAbstractButton*>();
    QList<QKeySequence> used = taken;
    // This pass must finish first, or a replacement could take the key of a button further on.
    for (QAbstractButton* button : buttons) {
        if (!button->shortcut().isEmpty() && !used.contains(button->shortcut()))
            used << button->shortcut();
    }
    QList<QKeySequence> kept = taken;
    for (QAbstractButton* button : buttons) {
        const QKeySequence key = button->shortcut();
        if (key.isEmpty())
            continue;
        if (!kept.contains(key)) {
            kept << key;
            continue;
        }
        // With "&Save" before "&Stop", S is used, so Stop gets Alt+T if that is free.
        const QKeySequence other = freeKey(QString(button->text()).remove(QLatin1Char('&')), used);
        button->setShortcut(other);
        if (!other.isEmpty()) {
            used << other;
            kept << other;
        }
    }
}

} // namespace zelvor
