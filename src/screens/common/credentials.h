#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvor {

// A user's name and password, asked in a small window of its own: for signing in, and for the
// owner's approval on the spot. The password is shown as dots and kept nowhere once read.
class CredentialsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "userName";
    static constexpr const char* kPassword = "userPassword";
    static constexpr const char* kNote = "note";
    static constexpr const char* kOk = "ok";

    CredentialsDialog(const QString& title, const QString& note, QWidget* parent = nullptr);

    QString name() const;
    // The password typed; the field is emptied.
    QString takePassword();
    void setNote(const QString& note);
    void setName(const QString& name);
    // While paused, nothing can be typed or sent.
    void pause(int seconds);

private:
    QLineEdit* m_name;
    QLineEdit* m_password;
    QLabel* m_note;
    QPushButton* m_ok;
};

} // namespace zelvor
