#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace zelvor {

struct AppContext;

// A child window of the main window. Its activation handling runs each time it becomes
// the active child window; its Close destroys it, and the next Show creates it afresh.
class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(const QString& formName, const QString& caption, QWidget* parent = nullptr);

    // Called by the main window each time this screen becomes the active child window.
    void activate();
    // The control the screen opens on when its activation puts the focus nowhere else.
    void setOpeningControl(QWidget* control) { m_openingControl = control; }
    // Puts the focus in the opening control, or else in the first control along the tab order.
    void focusFirstControl();
    // The screen's Close: destroys it at once, without asking anything.
    void closeScreen();
    // Large enough for the whole layout, hidden controls included.
    QSize sizeHint() const override;
    // Closed and waiting to be destroyed.
    bool isClosing() const { return m_closing; }

Q_SIGNALS:
    void activated();

protected:
    virtual void onActivated() {}
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_closing = false;
    QWidget* m_openingControl = nullptr;
};

// The screen a widget lies on, or none.
Screen* screenOf(const QWidget* widget);

// A screen a register hands a voucher over to: it takes the voucher's number and its type
// ("C/D") into its fields, as if they had been typed there.
class VoucherTaker {
public:
    virtual ~VoucherTaker() = default;
    virtual void takeVoucher(const QString& number, const QString& type) = 0;
};

// Shows screens by their form name: creates one when it is not open, else brings it to the front.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual Screen* showScreen(const QString& formName) = 0;
};

// How the main window makes each screen.
struct ScreenEntry {
    QString formName;
    QString caption;
    std::function<Screen*(AppContext&)> make;
};

} // namespace zelvor
