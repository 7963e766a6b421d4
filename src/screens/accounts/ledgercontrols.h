#pragma once

namespace zelvor::ledgerctl {

// The controls of the Ledger screen, by the names its layout table gives them and the screen and tests
// find them by.

inline constexpr char kAccountLabel[] = "Label4";
inline constexpr char kAccount[] = "Text4";
inline constexpr char kAccountList[] = "MSHFlexGrid3";
inline constexpr char kFromLabel[] = "Label1";
inline constexpr char kFrom[] = "DTPicker1";
inline constexpr char kToLabel[] = "Label2";
inline constexpr char kTo[] = "DTPicker2";
inline constexpr char kLedger[] = "MSHFlexGrid1";
inline constexpr char kClose[] = "Command1";

} // namespace zelvor::ledgerctl
