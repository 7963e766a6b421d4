#pragma once

namespace zelvor::lowstockctl {

// The low stock list's controls, by the names its layout gives them and the screen and tests find them by.
inline constexpr char kProductLabel[] = "Label1";
inline constexpr char kProduct[] = "Text1";
inline constexpr char kLevelLabel[] = "Label2";
inline constexpr char kLevel[] = "Text2";
inline constexpr char kSetLevel[] = "Command4";
inline constexpr char kProducts[] = "MSHFlexGrid1";
inline constexpr char kClose[] = "Command2";
inline constexpr char kPrint[] = "Command3";
inline constexpr char kExport[] = "Command5";
// The products named by what is typed, dropped down under the product field.
inline constexpr char kProductList[] = "MSHFlexGrid2";

} // namespace zelvor::lowstockctl
