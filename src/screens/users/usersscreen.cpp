/*
 * Lets the owner add and remove users and reset their passwords. Each of these reads the fields,
 * makes its store call inside guarded and reports success only when guarded returns true. Adding
 * and removing then run onActivated to list the users again; a reset does not, as the list shows
 * just names and roles. Clicking a row copies it into the fields, ready for a removal or a reset.
 */
#include "screens/users/usersscreen.h"

#include "access/users.h"
#include "screens/common/context.h"
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/textbox.h"
#include "screens/users/userscontrols.h"

#include <QComboBox>
#include <QPushButton>

namespace zelvor {

using namespace usersctl;

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = kNameLabel, .left = 360, .top = 300, .caption = "User Name"},
    {.kind = K::Text, .name = kName, .left = 1800, .top = 240, .width = 2895, .height = 375},
    {.kind = K::Label, .name = kRoleLabel, .left = 360, .top = 780, .caption = "Role"},
    {.kind = K::Combo, .name = kRole, .left = 1800, .top = 720, .width = 1695, .height = 375},
    {.kind = K::Label, .name = kPasswordLabel, .left = 360, .top = 1260, .caption = "Password"},
    {.kind = K::Text, .name = kPassword, .left = 1800, .top = 1200, .width = 2895, .height = 375},
    {.kind = K::Button, .name = kAdd, .left = 360, .top = 1800, .width = 1335, .height = 375, .caption = "&Add"},
    {.kind = K::Button, .name = kRemove, .left = 1800, .top = 1800, .width = 1335, .height = 375, .caption = "&Remove"},
    {.kind = K::Button, .name = kReset, .left = 3240, .top = 1800, .width = 1935, .height = 375,
     .caption = "Reset &Password"},
    {.kind = K::Grid, .name = kUsers, .left = 360, .top = 2400, .width = 4815, .height = 3135, .purpose = "users"},
    {.kind = K::Button, .name = kClose, .left = 360, .top = 5760, .width = 1335, .height = 375, .caption = "&Close"},
};

} // namespace

UsersScreen::UsersScreen(AppContext& context, QWidget* parent)
    : Screen(kUsersForm, QStringLiteral("Users"), parent), m_context(context), m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({kName, kRole, kPassword, kAdd, kRemove, kReset, kUsers, kClose});
    // The choices come from roleName and cannot be typed over, which keeps the text one that add
    // can turn back into a Role.
    m_controls.combo(kRole)->addItems({roleName(Role::Clerk), roleName(Role::Owner)});
    m_controls.combo(kRole)->setEditable(false);
    m_controls.text(kPassword)->setEchoMode(QLineEdit::Password);
    connect(m_controls.button(kAdd), &QPushButton::clicked, this, [this] { add(); });
    connect(m_controls.button(kRemove), &QPushButton::clicked, this, [this] { remove(); });
    connect(m_controls.button(kReset), &QPushButton::clicked, this, [this] { reset(); });
    connect(m_controls.grid(kUsers), &Grid::clicked, this, [this] { pick(); });
    connect(m_controls.button(kClose), &QPushButton::clicked, this, [this] { closeScreen(); });
    setOpeningControl(m_controls.text(kName));
}

// Builds the heading row and one row per user, name in column 0 and role in column 1. pick reads
// the same two columns, so they must change together.
void UsersScreen::onActivated()
{
    guarded(m_context.messages, [&] {
        TextRows rows{{QStringLiteral("User"), QStringLiteral("Role")}, {}};
        for (const User& user : listUsers(m_context.store))
            rows.rows << QStringList{user.name, roleName(user.role)};
        m_controls.grid(kUsers)->setRows(rows);
    });
}

// The password is copied out and its box emptied before the store is called, so it does not stay
// in the field even when the addition fails.
void UsersScreen::add()
{
    const QString password = m_controls.textOf(kPassword);
    m_controls.empty({kPassword});
    const bool added = guarded(m_context.messages, [&] {
        // value() throws if the text names no role, and it is called inside the guard for that
        // reason.
        addUser(m_context.store, m_controls.textOf(kName), roleNamed(m_controls.combo(kRole)->currentText()).value(),
                password);
    });
    if (added)
        m_context.messages.show(QStringLiteral("%1 was added as %2.")
                                    .arg(m_controls.textOf(kName).trimmed(), m_controls.combo(kRole)->currentText()));
    onActivated();
}

// The question defaults to No, and any refusal returns before the store is touched. The name is
// trimmed once, so the question, the removal and the message all use the same text.
void UsersScreen::remove()
{
    const QString name = m_controls.textOf(kName).trimmed();
    if (!m_context.messages.ask(QStringLiteral("Remove the user %1?").arg(name), Messages::Default::No))
        return;
    if (guarded(m_context.messages, [&] { removeUser(m_context.store, name); }))
        m_context.messages.show(QStringLiteral("%1 was removed.").arg(name));
    onActivated();
}

// Takes the password out of its box first, as add does, so a failed reset needs it typed again.
void UsersScreen::reset()
{
    const QString password = m_controls.textOf(kPassword);
    m_controls.empty({kPassword});
    const QString name = m_controls.textOf(kName).trimmed();
    if (guarded(m_context.messages, [&] { resetPassword(m_context.store, name, password); }))
        m_context.messages.show(QStringLiteral("%1 has a new password.").arg(name));
}

// Row 0 is the headings, so a click there changes nothing. The role text finds its entry in the
// combo because both come from roleName. The password box is left alone.
void UsersScreen::pick()
{
    Grid* users = m_controls.grid(kUsers);
    if (users->row() < 1)
        return;
    m_controls.setTextOf(kName, users->text(users->row(), 0));
    m_controls.combo(kRole)->setCurrentText(users->text(users->row(), 1));
}

} // namespace zelvor
