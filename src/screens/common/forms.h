#pragma once

namespace zelvor {

// The form names the screens are known by: the main window shows them, the menu opens them,
// the registers hand vouchers over to them.
inline constexpr char kReceiptForm[] = "Form1";
inline constexpr char kSalesDayBookForm[] = "Form2";
inline constexpr char kLedgerForm[] = "Form3";
inline constexpr char kPurchaseDayBookForm[] = "Form4";
inline constexpr char kSalesDatewiseForm[] = "Form5";
inline constexpr char kPurchaseDatewiseForm[] = "Form6";
inline constexpr char kSalesPartywiseForm[] = "Form7";
inline constexpr char kPurchasePartywiseForm[] = "Form8";
inline constexpr char kSalesForm[] = "Form11";
inline constexpr char kPurchaseForm[] = "Form12";
inline constexpr char kStockForm[] = "Form13";
inline constexpr char kProductMasterForm[] = "Form14";
inline constexpr char kPartyMasterForm[] = "Form15";
inline constexpr char kCompanyMasterForm[] = "Form17";
inline constexpr char kDayCloseForm[] = "Form21";
inline constexpr char kSalesChartForm[] = "Form22";
inline constexpr char kLowStockForm[] = "Form23";
inline constexpr char kUsersForm[] = "Users";
inline constexpr char kJournalForm[] = "Journal";

} // namespace zelvor
