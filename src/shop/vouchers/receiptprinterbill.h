#pragma once

#include "print/printout.h"
#include "print/receiptlayout.h"

namespace zelvor {

struct StoredBill;

// The stored voucher's bill for a receipt printer: the same content the line printer's bill
// carries. A sale of type "C" is a cash sale.
ReceiptBill receiptBill(const StoredBill& bill, const ShopHeader& shop, const QString& trans);

} // namespace zelvor
