#include "screens/reports/handover.h"

#include "screens/common/screen.h"
#include "screens/common/textbox.h"

namespace zelvor {

void handOverVoucher(ScreenHost* host, const QString& voucherScreen, const QString& number, const QString& type)
{
    if (!host)
        return;
    Screen* screen = host->showScreen(voucherScreen);
    if (!screen)
        return;
    if (auto* numberField = screen->findChild<TextBox*>(QStringLiteral("txtpono")))
        numberField->setText(number);
    if (auto* typeField = screen->findChild<TextBox*>(QStringLiteral("Text23")))
        typeField->setText(type);
}

} // namespace zelvor
