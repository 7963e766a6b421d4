#pragma once

#include <QString>

namespace zelvor {

class ScreenHost;

// Shows the voucher screen (opening it when closed) and hands it a register's clicked cell as the
// voucher's number, and the cell to its left as its type, whose own check then runs.
// Nothing else happens there: the user recalls the voucher with Enter.
void handOverVoucher(ScreenHost* host, const QString& voucherScreen, const QString& number, const QString& type);

} // namespace zelvor
