#pragma once

#include "print/receiptlayout.h"

namespace zelvor {

struct BillSource;
struct VoucherBook;

// The bill's content for a receipt printer: the same texts the line printer's bill carries.
// A sale of type "C" is a cash sale.
ReceiptBill receiptBill(const VoucherBook& book, const BillSource& source, const QString& trans);

} // namespace zelvor
