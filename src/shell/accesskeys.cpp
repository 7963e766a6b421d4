#include "shell/accesskeys.h"

#include <QAbstractButton>
#include <QWidget>

namespace zelvor {

namespace {

QKeySequence altWith(QChar letter)
{
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.toUpper().unicode())));
}

// The caption with its first letter that no key in used takes underlined instead; the caption
// without any underline when every letter is taken.
QString captionWithFreeKey(const QString& caption, const QList<QKeySequence>& used)
{
    const QString plain = QString(caption).remove(QLatin1Char('&'));
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain.at(i);
        if (c.isLetterOrNumber() && c.unicode() < 128 && !used.contains(altWith(c)))
            return QString(plain).insert(i, QLatin1Char('&'));
    }
    return plain;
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
        // The caption underlines the letter that presses the button, so that a clerk who follows it
        // presses this button and not the one that kept the letter.
        button->setText(captionWithFreeKey(button->text(), used));
        const QKeySequence other = accessKey(button->text());
        button->setShortcut(other);
        if (!other.isEmpty()) {
            used << other;
            kept << other;
        }
    }
}

} // namespace zelvor
