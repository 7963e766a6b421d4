#pragma once

namespace zelvor::productctl {

// The controls of the Product Master screen, by the names its layout table gives them and the screen
// and tests find them by.

// The product's fields. "Company Code" is also the box a product is searched by.
inline constexpr char kCompanyCodeLabel[] = "Label1";
inline constexpr char kCompanyCode[] = "Text1";
inline constexpr char kCompanyShortNameLabel[] = "Label16";
inline constexpr char kCompanyShortName[] = "Text16";
inline constexpr char kSerialLabel[] = "Label2";
inline constexpr char kSerial[] = "Text2";
inline constexpr char kMfgNameLabel[] = "Label3";
inline constexpr char kMfgName[] = "Text3";
inline constexpr char kNameLabel[] = "Label4";
inline constexpr char kName[] = "Text4";
inline constexpr char kShortNameLabel[] = "Label15";
inline constexpr char kShortName[] = "Text15";
inline constexpr char kItemCodeLabel[] = "Label5";
inline constexpr char kItemCode[] = "Text5";
inline constexpr char kMrpLabel[] = "Label6";
inline constexpr char kMrp[] = "Text6";
inline constexpr char kWholesaleRateLabel[] = "Label7";
inline constexpr char kWholesaleRate[] = "Text7";
inline constexpr char kSalesRateLabel[] = "Label8";
inline constexpr char kSalesRate[] = "Text8";
inline constexpr char kBoxNoLabel[] = "Label17";
inline constexpr char kBoxNo[] = "Text17";

// The product list, and the company search panel with its box and list.
inline constexpr char kProductList[] = "MSHFlexGrid1";
inline constexpr char kCompanyPanel[] = "Picture1";
inline constexpr char kCompanySearchLabel[] = "Label22";
inline constexpr char kCompanySearch[] = "Text19";
inline constexpr char kCompanyList[] = "MSHFlexGrid2";

// Buttons.
inline constexpr char kAdd[] = "Command1";
inline constexpr char kSave[] = "Command5";
inline constexpr char kUpdate[] = "Command2";
inline constexpr char kDelete[] = "Command3";
inline constexpr char kCancel[] = "Command6";
inline constexpr char kClose[] = "Command4";

} // namespace zelvor::productctl
