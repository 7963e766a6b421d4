#pragma once

namespace zelvor::journalctl {

// The controls of the Journal screen, by the names the screen and tests find them by.

inline constexpr char kFromLabel[] = "lblfrom";
inline constexpr char kFrom[] = "dtpfrom";
inline constexpr char kToLabel[] = "lblto";
inline constexpr char kTo[] = "dtpto";
inline constexpr char kUserLabel[] = "lbluser";
inline constexpr char kUser[] = "txtuser";
inline constexpr char kActionLabel[] = "lblaction";
inline constexpr char kAction[] = "txtaction";
inline constexpr char kShow[] = "cmdshow";
inline constexpr char kJournal[] = "grdjournal";
inline constexpr char kGapsLabel[] = "lblgaps";
inline constexpr char kGaps[] = "grdgaps";
inline constexpr char kClose[] = "cmdclose";

} // namespace zelvor::journalctl
