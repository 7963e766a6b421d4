/*
 * Holds a small shop's week of trade as constant tables and hands them out as spans, without
 * copying. The tables are joined by text: a product repeats its company's code, a stock or sale
 * line repeats a product's item code, and vouchers and receipts repeat a party's name letter for
 * letter. A change to any of these strings therefore has to be made in every table that uses it.
 * The vouchers point at the line arrays declared above them, and their order is the order in which
 * stock comes in and goes out.
 */
#include "sample/sampledata.h"

namespace zelvor::sample {

namespace {

// The code in the first column is the key that kProducts repeats, and it also begins the company's
// item codes: KE leads to KE101 through KE110.
constexpr Company kCompanies[] = {
    {"KE", "KIRAN ELECTRICALS", "KIRAN", "14 INDUSTRIAL ESTATE, SATPUR", "422007"},
    {"AC", "ANAND CABLES", "ANAND", "PLOT 7, MIDC BHOSARI", "411026"},
    {"DL", "DEEPAK LIGHTING", "DEEPAK", "22 LAMINGTON ROAD", "400007"},
    {"MS", "MEHTA SWITCHGEAR", "MEHTA", "5 GIDC ESTATE, VATVA", "382445"},
    {"PF", "PRAGATI FANS", "PRAGATI", "31 OKHLA PHASE II", "110020"},
};

// Ten items for each company. In every row the wholesale rate is below the selling rate and the
// selling rate below the MRP, as in 300, 395 and 450 for KE101; keep that order when changing a
// price. The letter of the box number follows the company: A for KE, B for AC, C for DL, D for MS
// and E for PF.
constexpr Product kProducts[] = {
    {"KE", "EXTENSION BOARD 4 WAY", "EXT BOARD 4W", "KE101", "450", "300", "395", "A1"},
    {"KE", "EXTENSION BOARD 6 WAY", "EXT BOARD 6W", "KE102", "620", "410", "540", "A1"},
    {"KE", "PLUG TOP 6A", "PLUG 6A", "KE103", "45", "24", "38", "A2"},
    {"KE", "PLUG TOP 16A", "PLUG 16A", "KE104", "95", "55", "80", "A2"},
    {"KE", "MULTI ADAPTOR 3 PIN", "ADAPTOR", "KE105", "120", "70", "99", "A2"},
    {"KE", "DOOR BELL DING DONG", "BELL", "KE106", "260", "150", "220", "A3"},
    {"KE", "TESTER SCREWDRIVER", "TESTER", "KE107", "60", "30", "50", "A3"},
    {"KE", "INSULATION TAPE 10 M", "TAPE 10M", "KE108", "30", "14", "25", "A3"},
    {"KE", "CEILING ROSE", "ROSE", "KE109", "40", "20", "34", "A4"},
    {"KE", "BATTEN HOLDER", "HOLDER", "KE110", "55", "28", "46", "A4"},
    {"AC", "WIRE 1 SQMM 90 M RED", "WIRE 1 RED", "AC201", "1450", "1050", "1290", "B1"},
    {"AC", "WIRE 1 SQMM 90 M BLACK", "WIRE 1 BLK", "AC202", "1450", "1050", "1290", "B1"},
    {"AC", "WIRE 1.5 SQMM 90 M RED", "WIRE 1.5 RED", "AC203", "2100", "1520", "1870", "B2"},
    {"AC", "WIRE 1.5 SQMM 90 M BLACK", "WIRE 1.5 BLK", "AC204", "2100", "1520", "1870", "B2"},
    {"AC", "WIRE 2.5 SQMM 90 M RED", "WIRE 2.5 RED", "AC205", "3350", "2450", "2990", "B3"},
    {"AC", "WIRE 4 SQMM 90 M RED", "WIRE 4 RED", "AC206", "5200", "3800", "4650", "B3"},
    {"AC", "FLEXIBLE CORD 2 CORE 10 M", "CORD 2C", "AC207", "240", "150", "210", "B4"},
    {"AC", "TV CABLE 100 M", "TV CABLE", "AC208", "1650", "1100", "1450", "B4"},
    {"AC", "LAN CABLE CAT6 305 M", "LAN CAT6", "AC209", "7800", "5600", "6900", "B5"},
    {"AC", "EARTHING WIRE 2.5 SQMM 90 M", "EARTH WIRE", "AC210", "2900", "2100", "2600", "B5"},
    {"DL", "LED BULB 9 W", "BULB 9W", "DL301", "120", "62", "95", "C1"},
    {"DL", "LED BULB 12 W", "BULB 12W", "DL302", "160", "85", "130", "C1"},
    {"DL", "LED BULB 18 W", "BULB 18W", "DL303", "240", "130", "199", "C1"},
    {"DL", "LED TUBE 20 W", "TUBE 20W", "DL304", "390", "220", "330", "C2"},
    {"DL", "LED PANEL 15 W ROUND", "PANEL 15W", "DL305", "650", "380", "560", "C2"},
    {"DL", "LED STREET LIGHT 30 W", "STREET 30W", "DL306", "2400", "1500", "2100", "C3"},
    {"DL", "LED FLOOD LIGHT 50 W", "FLOOD 50W", "DL307", "2800", "1750", "2450", "C3"},
    {"DL", "EMERGENCY LIGHT", "EMERGENCY", "DL308", "990", "600", "850", "C4"},
    {"DL", "NIGHT LAMP 0.5 W", "NIGHT LAMP", "DL309", "70", "32", "55", "C4"},
    {"DL", "LED STRIP 5 M", "STRIP 5M", "DL310", "550", "300", "460", "C4"},
    {"MS", "MODULAR SWITCH 6A", "SWITCH 6A", "MS401", "48", "26", "40", "D1"},
    {"MS", "MODULAR SWITCH 16A", "SWITCH 16A", "MS402", "95", "52", "80", "D1"},
    {"MS", "MODULAR SOCKET 6A", "SOCKET 6A", "MS403", "110", "60", "92", "D1"},
    {"MS", "MODULAR SOCKET 16A", "SOCKET 16A", "MS404", "180", "100", "150", "D2"},
    {"MS", "FAN REGULATOR", "REGULATOR", "MS405", "420", "240", "360", "D2"},
    {"MS", "MCB 16A SINGLE POLE", "MCB 16A", "MS406", "260", "150", "220", "D3"},
    {"MS", "MCB 32A DOUBLE POLE", "MCB 32A DP", "MS407", "780", "460", "670", "D3"},
    {"MS", "RCCB 40A 30 MA", "RCCB 40A", "MS408", "2600", "1600", "2250", "D4"},
    {"MS", "DISTRIBUTION BOX 8 WAY", "DB 8 WAY", "MS409", "1300", "780", "1120", "D4"},
    {"MS", "CHANGEOVER SWITCH 32A", "CHANGEOVER", "MS410", "890", "520", "760", "D4"},
    {"PF", "CEILING FAN 1200 MM WHITE", "FAN 1200 WHT", "PF501", "2650", "1700", "2290", "E1"},
    {"PF", "CEILING FAN 1200 MM BROWN", "FAN 1200 BRN", "PF502", "2650", "1700", "2290", "E1"},
    {"PF", "CEILING FAN 900 MM", "FAN 900", "PF503", "2300", "1480", "1990", "E1"},
    {"PF", "TABLE FAN 400 MM", "TABLE FAN", "PF504", "2100", "1350", "1820", "E2"},
    {"PF", "WALL FAN 400 MM", "WALL FAN", "PF505", "2350", "1500", "2020", "E2"},
    {"PF", "PEDESTAL FAN 400 MM", "PEDESTAL FAN", "PF506", "2900", "1880", "2490", "E2"},
    {"PF", "EXHAUST FAN 225 MM", "EXHAUST 225", "PF507", "1250", "780", "1080", "E3"},
    {"PF", "EXHAUST FAN 300 MM", "EXHAUST 300", "PF508", "1650", "1040", "1420", "E3"},
    {"PF", "FAN CAPACITOR 2.5 MFD", "CAPACITOR", "PF509", "90", "42", "75", "E4"},
    {"PF", "FAN DOWNROD 12 INCH", "DOWNROD", "PF510", "150", "80", "125", "E4"},
};

// Two fields have to agree in each row: "S" goes with "Liability" and "C" with "Asset". The
// purchases below name only "S" parties and the sales only "C" parties. Fields without a value are
// empty strings, not null pointers, as in the cash customer's row.
constexpr Party kParties[] = {
    {"SHAH ELECTRIC AGENCIES", "SHAH", "12 GANDHI ROAD", "NASIK", "0253-2571190", "9822011402", "422001", "S", "Liability"},
    {"NATIONAL CABLE DEPOT", "NATIONAL", "8 STATION ROAD", "PUNE", "020-26121455", "9890255310", "411001", "S", "Liability"},
    {"BRIGHT LIGHTS TRADING", "BRIGHT", "45 DR D N ROAD", "MUMBAI", "022-22078120", "9820177344", "400001", "S", "Liability"},
    {"PATEL WHOLESALE", "PATEL", "3 RELIEF ROAD", "AHMEDABAD", "079-25502231", "9825040118", "380001", "S", "Liability"},
    {"ROYAL FAN HOUSE", "ROYAL", "17 NEHRU PLACE", "DELHI", "011-26431902", "9811320457", "110019", "S", "Liability"},
    {"CASH CUSTOMER", "CASH", "", "", "", "", "", "C", "Asset"},
    {"RAMESH KULKARNI", "RAMESH", "21 SHIVAJI NAGAR", "NASIK", "", "9850112233", "422002", "C", "Asset"},
    {"SUNITA DESAI", "SUNITA", "B-4 ANAND SOCIETY", "NASIK", "", "9763344556", "422005", "C", "Asset"},
    {"GANESH CONTRACTORS", "GANESH", "OFFICE 6, MAIN ROAD", "NASIK", "0253-2345678", "9822556677", "422003", "C", "Asset"},
    {"HOTEL SAGAR", "SAGAR", "MUMBAI AGRA ROAD", "NASIK", "0253-2412121", "9922001188", "422009", "C", "Asset"},
    {"CITY HOSPITAL", "HOSPITAL", "COLLEGE ROAD", "NASIK", "0253-2578800", "9881234500", "422005", "C", "Asset"},
    {"VIJAY ELECTRICIANS", "VIJAY", "SHOP 2, MARKET YARD", "NASIK", "", "9860778899", "422004", "C", "Asset"},
    {"SAI BUILDERS", "SAI", "SAI PLAZA, GANGAPUR ROAD", "NASIK", "0253-2310011", "9823456789", "422013", "C", "Asset"},
    {"GREEN VALLEY SCHOOL", "GREEN VALLEY", "PATHARDI PHATA", "NASIK", "0253-2399100", "9834567812", "422010", "C", "Asset"},
    {"PRIYA TEXTILES", "PRIYA", "15 MAIN ROAD", "NASIK", "0253-2505050", "9765432109", "422001", "C", "Asset"},
    {"KULKARNI AND SONS", "KULKARNI", "9 RAVIWAR PETH", "NASIK", "", "9850098765", "422001", "C", "Asset"},
    {"ASHOK PAWAR", "ASHOK", "ROW HOUSE 11, INDIRA NAGAR", "NASIK", "", "9890123098", "422009", "C", "Asset"},
    {"MAHESH JOSHI", "MAHESH", "FLAT 302, TULSI APARTMENTS", "NASIK", "", "9767001234", "422011", "C", "Asset"},
    {"NEW ERA OFFICE SYSTEMS", "NEW ERA", "2 THATTE NAGAR", "NASIK", "0253-2577766", "9822887766", "422005", "C", "Asset"},
    {"ANJALI CATERERS", "ANJALI", "DWARKA CIRCLE", "NASIK", "", "9960543210", "422011", "C", "Asset"},
};

// Opening stock from the five suppliers, then a restock mid-week.
constexpr Line kKiranStock[] = {{"KE101", "20"}, {"KE102", "15"}, {"KE103", "100"}, {"KE104", "60"},
                                {"KE105", "40"}, {"KE106", "12"}, {"KE107", "50"}, {"KE108", "200"},
                                {"KE109", "80"}, {"KE110", "80"}};
// Covers all ten AC items. AC206, AC207 and AC208 appear in no sale, so their quantities only stay
// or grow.
constexpr Line kAnandStock[] = {{"AC201", "10"}, {"AC202", "10"}, {"AC203", "12"}, {"AC204", "12"},
                                {"AC205", "8"},  {"AC206", "4"},  {"AC207", "30"}, {"AC208", "6"},
                                {"AC209", "3"},  {"AC210", "5"}};
// Even without the restock, these quantities cover every DL sale of the week: DL301 starts at 150
// and sells 4 + 10 + 6 = 20.
constexpr Line kDeepakStock[] = {{"DL301", "150"}, {"DL302", "120"}, {"DL303", "80"}, {"DL304", "60"},
                                 {"DL305", "40"},  {"DL306", "10"},  {"DL307", "8"},  {"DL308", "15"},
                                 {"DL309", "100"}, {"DL310", "25"}};
// The smallest quantity here is the 6 of MS408, of which one sale takes 2. Check the sales below
// before lowering a number, or an item could be sold beyond its stock.
constexpr Line kMehtaStock[] = {{"MS401", "200"}, {"MS402", "100"}, {"MS403", "120"}, {"MS404", "60"},
                                {"MS405", "30"},  {"MS406", "50"},  {"MS407", "20"},  {"MS408", "6"},
                                {"MS409", "10"},  {"MS410", "8"}};
// PF503 and PF505 are never sold and end the week with the 6 they started with.
constexpr Line kPragatiStock[] = {{"PF501", "12"}, {"PF502", "10"}, {"PF503", "6"}, {"PF504", "8"},
                                  {"PF505", "6"},  {"PF506", "5"},  {"PF507", "10"}, {"PF508", "6"},
                                  {"PF509", "60"}, {"PF510", "30"}};
// All four items were sold on the days before this purchase on day 3. DL301 then stands at 150 - 4
// + 100 = 246.
constexpr Line kBulbRestock[] = {{"DL301", "100"}, {"DL302", "60"}, {"DL304", "40"}, {"DL309", "50"}};
// Comes after kSale11 on the same day, so PF510 goes from 30 to 26 and then to 46.
constexpr Line kFanRestock[] = {{"PF501", "10"}, {"PF509", "40"}, {"PF510", "20"}};
// AC203 and AC205 replace what was sold on day 0: 12 - 3 + 10 = 19 and 8 - 2 + 6 = 12. AC207 had
// no sale and simply rises from 30 to 50.
constexpr Line kWireRestock[] = {{"AC203", "10"}, {"AC205", "6"}, {"AC207", "20"}};
// Booked on day 6, after both sales of MS406, which moves from 50 to 44, to 34 and then to 54.
constexpr Line kSwitchRestock[] = {{"MS401", "100"}, {"MS403", "50"}, {"MS406", "20"}, {"MS402", "40"}};

// The sale arrays are numbered in the order kVouchers uses them, each for one voucher, and no item
// code occurs twice within an array.
constexpr Line kSale1[] = {{"DL301", "4"}, {"KE108", "2"}};
// At the selling rates this comes to 5610 + 5980 + 1320 + 1120 = 14030, before the 5 percent
// discount entered on its voucher.
constexpr Line kSale2[] = {{"AC203", "3"}, {"AC205", "2"}, {"MS406", "6"}, {"MS409", "1"}};
constexpr Line kSale3[] = {{"PF501", "2"}, {"PF509", "2"}, {"MS405", "2"}};
constexpr Line kSale4[] = {{"KE101", "1"}, {"KE103", "4"}};
// Leaves 48 of the 60 DL304 and 180 of the 200 MS401, which kSale7 draws on next.
constexpr Line kSale5[] = {{"DL304", "12"}, {"DL305", "10"}, {"MS401", "20"}};
constexpr Line kSale6[] = {{"DL302", "6"}, {"DL309", "2"}};
// Its voucher carries the one fractional discount, "7.5", so code that reads the discounts has to
// accept decimals. MS401 falls to 200 - 20 - 40 = 140 here.
constexpr Line kSale7[] = {{"MS401", "40"}, {"MS403", "30"}, {"MS402", "10"}, {"KE110", "20"}};
// The only voucher with a single line.
constexpr Line kSale8[] = {{"PF504", "1"}};
constexpr Line kSale9[] = {{"DL306", "4"}, {"DL307", "2"}, {"AC210", "1"}};
constexpr Line kSale10[] = {{"KE107", "3"}, {"KE108", "5"}, {"KE103", "6"}};
// Takes PF510 from the opening stock, because the fan restock of that day follows it.
constexpr Line kSale11[] = {{"PF502", "4"}, {"PF510", "4"}, {"MS405", "4"}};
constexpr Line kSale12[] = {{"DL308", "2"}, {"KE102", "1"}};
// The third KE102 of the week goes out here: 15 - 1 - 2 = 12 remain.
constexpr Line kSale13[] = {{"AC209", "1"}, {"KE102", "2"}, {"KE105", "3"}};
constexpr Line kSale14[] = {{"DL301", "10"}, {"DL303", "6"}};
// The second invoice for a customer whose first, kSale2, is marked settled; this one is still
// open.
constexpr Line kSale15[] = {{"MS408", "2"}, {"MS407", "3"}, {"MS406", "10"}, {"AC204", "2"}};
constexpr Line kSale16[] = {{"PF507", "2"}, {"PF508", "1"}};
constexpr Line kSale17[] = {{"KE106", "1"}, {"DL310", "2"}};
constexpr Line kSale18[] = {{"AC201", "2"}, {"AC202", "2"}, {"MS404", "8"}, {"MS410", "1"}};
// Brings DL301 to its closing quantity: 150 - 4 + 100 - 10 - 6 = 230.
constexpr Line kSale19[] = {{"DL301", "6"}, {"KE104", "2"}};
constexpr Line kSale20[] = {{"PF506", "1"}, {"DL304", "4"}};
// Belongs to a customer whose earlier credit invoice, kSale9, is settled, so this is the single
// open one. DL305 ends at 40 - 10 - 6 = 24.
constexpr Line kSale21[] = {{"DL305", "6"}, {"KE109", "10"}, {"KE110", "10"}};

// Cash sales are settled as they are paid; credit ("D") invoices stay open until the customer pays.
// Every party keeps at most one open voucher of a type, as the screens expect.
constexpr Voucher kVouchers[] = {
    {Kind::Purchase, 0, "D", "SHAH ELECTRIC AGENCIES", kKiranStock, "", true},
    {Kind::Purchase, 0, "D", "NATIONAL CABLE DEPOT", kAnandStock, "", true},
    {Kind::Purchase, 0, "C", "BRIGHT LIGHTS TRADING", kDeepakStock, "", true},
    {Kind::Purchase, 0, "C", "PATEL WHOLESALE", kMehtaStock, "", true},
    {Kind::Purchase, 0, "D", "ROYAL FAN HOUSE", kPragatiStock, "", true},
    {Kind::Sale, 0, "C", "CASH CUSTOMER", kSale1, "", true},
    {Kind::Sale, 0, "D", "GANESH CONTRACTORS", kSale2, "5", true},
    {Kind::Sale, 1, "C", "RAMESH KULKARNI", kSale3, "", true},
    {Kind::Sale, 1, "C", "CASH CUSTOMER", kSale4, "", true},
    {Kind::Sale, 1, "D", "CITY HOSPITAL", kSale5, "10", true},
    {Kind::Sale, 2, "C", "SUNITA DESAI", kSale6, "", true},
    {Kind::Sale, 2, "D", "SAI BUILDERS", kSale7, "7.5", false},
    {Kind::Sale, 2, "C", "CASH CUSTOMER", kSale8, "", true},
    {Kind::Purchase, 3, "C", "BRIGHT LIGHTS TRADING", kBulbRestock, "", false},
    {Kind::Sale, 3, "D", "HOTEL SAGAR", kSale9, "5", true},
    {Kind::Sale, 3, "C", "VIJAY ELECTRICIANS", kSale10, "2", true},
    {Kind::Sale, 4, "D", "GREEN VALLEY SCHOOL", kSale11, "10", false},
    {Kind::Sale, 4, "C", "PRIYA TEXTILES", kSale12, "", true},
    {Kind::Purchase, 4, "D", "ROYAL FAN HOUSE", kFanRestock, "", false},
    {Kind::Sale, 4, "D", "NEW ERA OFFICE SYSTEMS", kSale13, "", true},
    {Kind::Sale, 5, "C", "CASH CUSTOMER", kSale14, "", true},
    {Kind::Sale, 5, "D", "GANESH CONTRACTORS", kSale15, "5", false},
    {Kind::Sale, 5, "C", "ASHOK PAWAR", kSale16, "", true},
    {Kind::Purchase, 5, "D", "NATIONAL CABLE DEPOT", kWireRestock, "", false},
    {Kind::Purchase, 6, "C", "PATEL WHOLESALE", kSwitchRestock, "", false},
    {Kind::Sale, 6, "C", "MAHESH JOSHI", kSale17, "", true},
    {Kind::Sale, 6, "D", "KULKARNI AND SONS", kSale18, "3", false},
    {Kind::Sale, 6, "C", "CASH CUSTOMER", kSale19, "", false},
    {Kind::Sale, 6, "C", "ANJALI CATERERS", kSale20, "", false},
    {Kind::Sale, 6, "D", "HOTEL SAGAR", kSale21, "", false},
};

// Payments for the settled credit invoices, and part of one still open.
constexpr Receipt kReceipts[] = {
    {"GANESH CONTRACTORS", "25000"},
    {"CITY HOSPITAL", "12000"},
    {"HOTEL SAGAR", "14000"},
    {"NEW ERA OFFICE SYSTEMS", "7600"},
    {"SAI BUILDERS", "5000"},
};

} // namespace

// The arrays have static storage, so this span and those below stay valid for the whole run and
// can be kept without copying.
std::span<const Company> companies() { return kCompanies; }
// Prices are text, so a caller has to convert them before calculating.
std::span<const Product> products() { return kProducts; }
// Suppliers come first, then customers, so the names that vouchers and receipts refer to are all
// found here.
std::span<const Party> parties() { return kParties; }
// Days never decrease along the span, and the five opening purchases precede the first sale.
// Booking in another order could sell items before they are in stock. A new unsettled voucher also
// needs a party without an open one of its type.
std::span<const Voucher> vouchers() { return kVouchers; }
// A receipt holds just an account and an amount and names no invoice. Each account has a credit
// sale in the vouchers; the last one's is still open.
std::span<const Receipt> receipts() { return kReceipts; }

} // namespace zelvor::sample
