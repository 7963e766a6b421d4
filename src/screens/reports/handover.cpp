/*
 * Opens a voucher screen through the host and passes it a number and type, if it is a
 * VoucherTaker.
 */
#include "screens/reports/handover.h"

#include "screens/common/screen.h"

namespace zelvor {

void handOverVoucher(ScreenHost* host, const QString& voucherScreen, const QString& number, const QString& type)
{
    if (!host)
        return;
    Screen* screen = host->showScreen(voucherScreen);
    if (!screen)
        return;
    if (auto* taker = dynamic_cast<VoucherTaker*>(screen))
        taker->takeVoucher(number, type);
}

} // namespace zelvor
