#pragma once

namespace zelvor::companyctl {

// The controls of the Company Master screen, by the names its layout table gives them and the screen
// and tests find them by.

inline constexpr char kCodeLabel[] = "Label1";
inline constexpr char kCode[] = "Text1";
inline constexpr char kNameLabel[] = "Label2";
inline constexpr char kName[] = "Text2";
inline constexpr char kShortNameLabel[] = "Label3";
inline constexpr char kShortName[] = "Text3";
inline constexpr char kAddressLabel[] = "Label4";
inline constexpr char kAddress[] = "Text4";
inline constexpr char kPinLabel[] = "Label5";
inline constexpr char kPin[] = "Text5";

inline constexpr char kSave[] = "Command5";
inline constexpr char kEdit[] = "Command2";
inline constexpr char kDelete[] = "Command3";
inline constexpr char kClose[] = "Command4";

} // namespace zelvor::companyctl
