/*
 * Holds the fixed settings of the sales and purchase books, which the voucher actions read. The
 * table and column names are put into SQL text as they stand, so they must match the stored tables
 * and stay plain identifiers.
 */
#include "shop/vouchers/voucherbook.h"

namespace zelvor {

const VoucherBook& salesBook()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold
    // references to it. The fields must stay in the order the struct declares them.
    static const VoucherBook book{
        .headerTable = QStringLiteral("salesmain"),
        .lineTable = QStringLiteral("sales"),
        .numberColumn = QStringLiteral("invoice"),
        .numberField = QStringLiteral("Invoice No"),
        .voucherName = QStringLiteral("invoice"),
        .stock = StockMove::Out,
        .ledgerForD = true,
        .refillAfterEveryAdd = true,
        .hasDiscount = true,
        .pickColumns = {QStringLiteral("prodname"), QStringLiteral("qty"), QStringLiteral("rate"), QStringLiteral("amount")},
        .settledMessage = QStringLiteral("Invoice Amount Received"),
        .billNumberCaption = QStringLiteral("Invoice No :"),
        .ruleWidth = 25,
        .dateGap = QStringLiteral("   "),
    };
    return book;
}

const VoucherBook& purchaseBook()
{
    // A purchase brings stock in, writes no ledger row for "D" and has no discount, so a recall
    // reads only netamt from its header.
    static const VoucherBook book{
        .headerTable = QStringLiteral("purchasemain"),
        .lineTable = QStringLiteral("purchase"),
        .numberColumn = QStringLiteral("pono"),
        .numberField = QStringLiteral("Purchase Order No"),
        .voucherName = QStringLiteral("purchase order"),
        .stock = StockMove::In,
        .ledgerForD = false,
        .refillAfterEveryAdd = false,
        .hasDiscount = false,
        .pickColumns = {QStringLiteral("cmpid"), QStringLiteral("prodname"), QStringLiteral("model"),
                        QStringLiteral("qty"), QStringLiteral("rate"), QStringLiteral("amount")},
        .settledMessage = QStringLiteral("Voucher Paid Successfully"),
        .billNumberCaption = QStringLiteral("Purchse Order No :"),
        .ruleWidth = 39,
        .dateGap = {},
    };
    return book;
}

} // namespace zelvor
