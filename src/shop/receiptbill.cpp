/*
 * Turns a voucher's ready-made print texts into the content of a receipt, with nothing read from
 * the store here. The texts pass through as they stand except the discount percent, which is
 * reduced to its leading number; the book and the type serve only to set the cash flag.
 */
#include "shop/receiptbill.h"

#include "shop/bill.h"
#include "shop/numbers.h"
#include "shop/voucherbook.h"

namespace zelvor {

ReceiptBill receiptBill(const VoucherBook& book, const BillSource& source, const QString& trans)
{
    ReceiptBill bill;
    bill.title = source.numberCaption + QLatin1Char(' ') + source.number;
    bill.shopName = source.shop.name;
    bill.shopAddress = source.shop.address;
    bill.voucher = {source.numberCaption + QLatin1Char(' ') + source.number,
                    source.dateCaption + QLatin1Char(' ') + source.date,
                    source.partyCaption + QLatin1Char(' ') + source.party};
    bill.headings = source.headings;
    // value() gives an empty text for a cell the row lacks, so a short row still makes a
    // four-column line.
    for (const QStringList& row : source.rows)
        bill.lines.append({row.value(0), row.value(1), row.value(2), row.value(3)});
    bill.totals.append({QStringLiteral("Total Amount"), source.total});
    // A discount that reads as zero leaves Total Amount as the only total; the grand total is
    // added only along with a discount.
    if (leadingNumber(source.discountAmount) != 0) {
        bill.totals.append({QStringLiteral("%1 %2 %3").arg(source.discountCaption,
                                                           numberText(leadingNumber(source.percent)),
                                                           source.percentCaption),
                            source.discountAmount});
        bill.totals.append({source.grandTotalCaption, source.grandTotal});
    }
    // A purchase of type "C" is not marked as cash, since its stock does not move out. Blanks and
    // case are ignored, so " c" counts as "C".
    bill.cash = book.stock == StockMove::Out && trans.trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    return bill;
}

} // namespace zelvor
