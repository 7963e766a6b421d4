#pragma once

namespace zelvor::usersctl {

// The controls of the Users screen, by the names the screen and tests find them by.

inline constexpr char kNameLabel[] = "lblname";
inline constexpr char kName[] = "txtname";
inline constexpr char kRoleLabel[] = "lblrole";
inline constexpr char kRole[] = "cborole";
inline constexpr char kPasswordLabel[] = "lblpassword";
inline constexpr char kPassword[] = "txtpassword";
inline constexpr char kUsers[] = "grdusers";
inline constexpr char kAdd[] = "cmdadd";
inline constexpr char kRemove[] = "cmdremove";
inline constexpr char kReset[] = "cmdreset";
inline constexpr char kClose[] = "cmdclose";

} // namespace zelvor::usersctl
