#pragma once

namespace zelvor::registerctl {

// The controls of the four registers, by the names their layout tables give them and the screen and
// tests find them by. The party field and its list are on the party-wise ones only.

// The period and Ok.
inline constexpr char kFromLabel[] = "Label2";
inline constexpr char kFrom[] = "DTPicker1";
inline constexpr char kToLabel[] = "Label3";
inline constexpr char kTo[] = "DTPicker2";
inline constexpr char kOk[] = "Command1";

// The party's label on the party-wise registers, the total's on the date-wise ones; the printout's
// total line prints it on both.
inline constexpr char kFirstLabel[] = "Label1";
inline constexpr char kParty[] = "Text1";
inline constexpr char kPartyList[] = "MSHFlexGrid2";

// The vouchers and their total.
inline constexpr char kVouchers[] = "MSHFlexGrid1";
inline constexpr char kPartywiseTotalLabel[] = "Label4";
inline constexpr char kTotal[] = "Text3";

// Buttons.
inline constexpr char kClose[] = "Command2";
inline constexpr char kPrint[] = "Command3";

} // namespace zelvor::registerctl
