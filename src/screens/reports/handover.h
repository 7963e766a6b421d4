#pragma once

#include <QString>

namespace zelvor {

class ScreenHost;

// Shows the voucher screen (opening it when closed) and writes a register's clicked cell into
// its number field, then the cell to its left into its "C/D" field, whose own check then runs.
// Nothing else happens there: the user recalls the voucher with Enter.
void handOverVoucher(ScreenHost* host, const QString& voucherScreen, const QString& number, const QString& type);

} // namespace zelvor
