#pragma once

namespace zelvor::daybookctl {

// The controls of both day books, by the names their layout tables give them and the screen and tests
// find them by.

inline constexpr char kVouchers[] = "MSHFlexGrid1";
inline constexpr char kTotalLabel[] = "Label1";
inline constexpr char kTotal[] = "Text3";
inline constexpr char kClose[] = "Command1";

} // namespace zelvor::daybookctl
