#pragma once

namespace zelvor::dayclosectl {

// The day close's controls, by the names its layout gives them and the screen and tests find them by.
inline constexpr char kDayLabel[] = "Label1";
inline constexpr char kDay[] = "DTPicker1";
inline constexpr char kShow[] = "Command1";
// The day's figures, then the cash counted and the close, then the day's closes.
inline constexpr char kFigures[] = "MSHFlexGrid1";
inline constexpr char kCountedLabel[] = "Label2";
inline constexpr char kCounted[] = "Text1";
inline constexpr char kCloseDay[] = "Command4";
inline constexpr char kClosesLabel[] = "Label3";
inline constexpr char kCloses[] = "MSHFlexGrid2";
inline constexpr char kClose[] = "Command2";
inline constexpr char kPrint[] = "Command3";

} // namespace zelvor::dayclosectl
