/*
 * Lays out a note, a name field, a password field and OK and Cancel buttons, and hands what was
 * typed to the caller. The buttons only end the dialog with accepted or rejected; nothing here
 * checks the name or the password. A caller can change the note, fill in the name or lock the
 * input for a while through the setters and pause().
 */
#include "screens/common/credentials.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zelvor {

CredentialsDialog::CredentialsDialog(const QString& title, const QString& note, QWidget* parent)
    : QDialog(parent), m_name(new QLineEdit(this)), m_password(new QLineEdit(this)), m_note(new QLabel(note, this))
{
    setWindowTitle(title);
    m_name->setObjectName(QLatin1String(kName));
    m_password->setObjectName(QLatin1String(kPassword));
    m_password->setEchoMode(QLineEdit::Password);
    m_note->setObjectName(QLatin1String(kNote));
    m_note->setWordWrap(true);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&User:"), m_name);
    fields->addRow(QStringLiteral("&Password:"), m_password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept because pause() disables this button; the button box owns it.
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QLatin1String(kOk));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

QString CredentialsDialog::name() const
{
    return m_name->text();
}

QString CredentialsDialog::takePassword()
{
    // The text is copied before the field is cleared, so a second call returns an empty string
    // unless something was typed in between.
    const QString password = m_password->text();
    m_password->clear();
    return password;
}

void CredentialsDialog::setNote(const QString& note)
{
    m_note->setText(note);
}

void CredentialsDialog::setName(const QString& name)
{
    m_name->setText(name);
    // With the name filled in, the password is what is left to type.
    m_password->setFocus();
}

void CredentialsDialog::pause(int seconds)
{
    // Cancel is not in the list, so the dialog can still be closed during a pause.
    for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_ok)})
        w->setEnabled(false);
    // The timer counts milliseconds, so pause(5) waits 5000. Giving this as the context drops the
    // callback if the dialog is destroyed first; without it the lambda would touch deleted fields.
    QTimer::singleShot(seconds * 1000, this, [this] {
        for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_ok)})
            w->setEnabled(true);
        m_password->setFocus();
    });
}

} // namespace zelvor
