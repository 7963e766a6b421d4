/*
 * Turns a stored bill into the title, headings, line rows and totals of a receipt, copying the
 * figures as the bill holds them and computing none.
 */
#include "shop/vouchers/receiptprinterbill.h"

#include "shop/vouchers/bill.h"
#include "shop/vouchers/voucherbook.h"

namespace zelvor {

ReceiptBill receiptBill(const StoredBill& bill, const ShopHeader& shop, const QString& trans)
{
    const VoucherBook& book = *bill.book;
    ReceiptBill receipt;
    // The caption brings its own colon: invoice 11 gives "Invoice No : 11".
    receipt.title = book.billNumberCaption + QLatin1Char(' ') + bill.number;
    receipt.shopName = shop.name;
    receipt.shopAddress = shop.address;
    receipt.voucher = {receipt.title, QStringLiteral("Date : ") + bill.date, QStringLiteral("Party: ") + bill.party};
    receipt.headings = {QStringLiteral("Item"), QStringLiteral("qty"), QStringLiteral("rate"), QStringLiteral("amount")};
    for (const BillLine& line : bill.lines)
        receipt.lines.append({line.product, line.qty, line.rate, line.amount});
    receipt.totals.append({QStringLiteral("Total Amount"), bill.total});
    if (bill.discount) {
        receipt.totals.append({QStringLiteral("Discount %1 %").arg(bill.discount->percent), bill.discount->amount});
        receipt.totals.append({QStringLiteral("GRAND TOTAL"), bill.discount->grandTotal});
    }
    // A purchase of type "C" is not a cash sale, so the book must move stock out too; " c " counts
    // as "C".
    receipt.cash = book.stock == StockMove::Out && trans.trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    return receipt;
}

} // namespace zelvor
