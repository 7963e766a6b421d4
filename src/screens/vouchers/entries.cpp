/*
 * Offers the sales and purchase vouchers as two entries that create the same screen class with
 * different variants.
 */
#include "screens/vouchers/entries.h"

#include "screens/vouchers/variant.h"
#include "screens/vouchers/voucherscreen.h"

namespace zelvor {

namespace {

ScreenEntry voucherEntry(const VoucherVariant& variant)
{
    // The lambda keeps a reference, so the variant must outlive the entry.
    return {variant.formName, variant.caption,
            [&variant](AppContext& context) { return new VoucherScreen(context, variant); }};
}

} // namespace

std::vector<ScreenEntry> voucherScreens()
{
    return {voucherEntry(salesVariant()), voucherEntry(purchaseVariant())};
}

} // namespace zelvor
