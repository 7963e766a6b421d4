#pragma once

namespace zelvor::voucherctl {

// The controls of the Sales and the Purchase screen, by the names the layout tables give them and the
// screens and tests find them by. Both screens have the same names; the Purchase screen has no
// discount controls.

// Header.
inline constexpr char kTypeLabel[] = "Label27";
inline constexpr char kType[] = "Text23";
inline constexpr char kNumberLabel[] = "Label1";
inline constexpr char kNumber[] = "txtpono";
inline constexpr char kDateLabel[] = "Label2";
inline constexpr char kDate[] = "txtdate";
inline constexpr char kPartyLabel[] = "Label3";
inline constexpr char kParty[] = "Text20";
inline constexpr char kPartyList[] = "MSHFlexGrid4";

// The picked product's company code and serial number, hidden.
inline constexpr char kCompanyIdLabel[] = "Label21";
inline constexpr char kCompanyId[] = "Text17";
inline constexpr char kSerialLabel[] = "Label22";
inline constexpr char kSerial[] = "Text18";

// The line.
inline constexpr char kProductLabel[] = "Label17";
inline constexpr char kProduct[] = "Text9";
inline constexpr char kItemCodeLabel[] = "Label20";
inline constexpr char kItemCode[] = "Text16";
inline constexpr char kQtyLabel[] = "Label16";
inline constexpr char kQty[] = "Text15";
inline constexpr char kRateLabel[] = "Label15";
inline constexpr char kRate[] = "Text14";
inline constexpr char kAmountLabel[] = "Label11";
inline constexpr char kAmount[] = "Text1";
inline constexpr char kAdd[] = "cmdadd";

// The product list lies in its panel; the lines grid shows the voucher.
inline constexpr char kProductPanel[] = "Picture1";
inline constexpr char kProductList[] = "MSHFlexGrid2";
inline constexpr char kLines[] = "MSHFlexGrid1";

// Totals.
inline constexpr char kTotalLabel[] = "Label5";
inline constexpr char kTotal[] = "Text6";
inline constexpr char kDiscountLabel[] = "Label8";
inline constexpr char kDiscount[] = "Text5";
inline constexpr char kPercentLabel[] = "Label9";
inline constexpr char kDiscountAmount[] = "Text8";
inline constexpr char kGrandTotalLabel[] = "Label10";
inline constexpr char kGrandTotal[] = "Text7";

// Buttons.
inline constexpr char kClose[] = "cmdclose";
inline constexpr char kEndInventory[] = "Command2";
inline constexpr char kPrint[] = "Command3";
inline constexpr char kCancel[] = "Command4";

} // namespace zelvor::voucherctl
