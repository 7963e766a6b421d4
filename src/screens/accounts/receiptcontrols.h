#pragma once

namespace zelvor::receiptctl {

// The controls of the Receipt screen, by the names its layout table gives them and the screen and
// tests find them by.

// The receipt.
inline constexpr char kNumberLabel[] = "Label1";
inline constexpr char kNumber[] = "Text3";
inline constexpr char kAccountLabel[] = "Label2";
inline constexpr char kAccount[] = "Text4";
inline constexpr char kAccountList[] = "MSHFlexGrid3";
inline constexpr char kAmountLabel[] = "Label3";
inline constexpr char kAmount[] = "Text2";
inline constexpr char kAdd[] = "Command1";
inline constexpr char kNameLabel[] = "Label4";
inline constexpr char kName[] = "Text1";
inline constexpr char kNameList[] = "MSHFlexGrid2";

// The receipt list, today's date (a label) and the list's total.
inline constexpr char kReceipts[] = "MSHFlexGrid1";
inline constexpr char kDateLabel[] = "Label5";
inline constexpr char kDate[] = "Label6";
inline constexpr char kTotalLabel[] = "Label53";
inline constexpr char kTotal[] = "Text33";

} // namespace zelvor::receiptctl
