#pragma once

namespace zelvor::saleschartctl {

// The sales chart's controls, by the names its layout gives them and the screen and tests find them by.
inline constexpr char kFromLabel[] = "Label1";
inline constexpr char kFrom[] = "DTPicker1";
inline constexpr char kToLabel[] = "Label2";
inline constexpr char kTo[] = "DTPicker2";
inline constexpr char kOk[] = "Command1";
// Where the two charts stand: each day's sales, and the products that sold most.
inline constexpr char kDailyBox[] = "Picture1";
inline constexpr char kProductsBox[] = "Picture2";
inline constexpr char kClose[] = "Command2";
inline constexpr char kSave[] = "Command3";

// The charts themselves, inside their boxes.
inline constexpr char kDailyChart[] = "dailyChart";
inline constexpr char kProductsChart[] = "productsChart";

} // namespace zelvor::saleschartctl
