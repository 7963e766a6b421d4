#pragma once

namespace zelvor::stockctl {

// The controls of the Stock screen, by the names its layout table gives them and the screen and tests
// find them by.

// The product picked.
inline constexpr char kProductFrame[] = "Frame1";
inline constexpr char kProductLabel[] = "Label1";
inline constexpr char kProduct[] = "Text6";
inline constexpr char kSerialLabel[] = "Label2";
inline constexpr char kSerial[] = "Text7";
inline constexpr char kCompanyLabel[] = "Label6";
inline constexpr char kCompany[] = "Text8";
inline constexpr char kItemCodeLabel[] = "Label8";
inline constexpr char kItemCode[] = "Text9";
inline constexpr char kCompanyId[] = "Text2";

// Its figures.
inline constexpr char kStockFrame[] = "Frame3";
inline constexpr char kTotalLabel[] = "Label5";
inline constexpr char kTotal[] = "Text3";
inline constexpr char kUsedLabel[] = "Label7";
inline constexpr char kUsed[] = "Text4";
inline constexpr char kAvailableLabel[] = "Label9";
inline constexpr char kAvailable[] = "Text5";
inline constexpr char kMrpLabel[] = "Label3";
inline constexpr char kMrp[] = "Text1";

// The lists and the button.
inline constexpr char kProductList[] = "MSHFlexGrid1";
inline constexpr char kItemCodeList[] = "MSHFlexGrid2";
inline constexpr char kClose[] = "Command1";

} // namespace zelvor::stockctl
