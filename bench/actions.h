#pragma once

#include <QVariantList>
#include <functional>

#include "trial.h"

#include "shop/lists/typeahead.h"

#include <QDate>
#include <QString>
#include <utility>

namespace zelvor::bench {

// The measured actions, each run through the same functions its screen calls.

// One keystroke in a search box: the list's first page read as the suggestion list reads it
// (the list's statement and values, a page at a time). Fails when the list receives no row.
Trial typeAhead(Shop& shop, const TypeAhead& list, const QString& prefix);
// The running balance a "D" sale and a receipt store.
Trial runningBalance(Shop& shop);

// Add of a line to a "D" sale, posted as the Sales screen posts it; vouchers of three lines,
// each of three products of its own, cancelled (with their payment rows removed) once complete.
// As the screen does it, the product list's first page is read again after the posting.
enum class AddTimed { PostingAlone, WithRefill };
Trial addSaleLine(Shop& shop, AddTimed timed);
// The product list refilled with every product, as the Sales screen does after each Add (its
// first page; the rest is fetched as it is scrolled).
Trial refillProductList(Shop& shop);
// Cancelling a three-line "D" sale: the lines loaded for the question, then the cancellation.
Trial cancelSale(Shop& shop);
// Recalling a stored "D" sale by its number.
Trial recallSale(Shop& shop);

// The sales day book of today, into its grid.
Trial dayBookToday(Shop& shop);
// The date-wise sales register of last month, into its grid.
Trial monthRegister(Shop& shop);
// The ledger view of the busiest account for last month, into its grid.
Trial monthLedger(Shop& shop);
// The sales chart of the last 365 days: each day's cash and credit bars and the ten products that
// sold most. Fails when it shows no sale.
Trial yearSalesChart(Shop& shop);
// A product picked on the Stock screen: its totals and its item codes' list.
Trial stockPick(Shop& shop);
// 100,000 new products imported from a CSV file, as the Product Master's Import adds them
// (checked, stored and journalled in one transaction), then taken away again.
Trial importProducts(Shop& shop);

// A long list's first page, and its page that reaches the end of the list (from the keys of the
// row before it), each read as a list reads a page.
Trial firstPage(Shop& shop, const PagedQuery& query);
Trial lastPage(Shop& shop, const PagedQuery& query);
// Every page of the list, in the lengths a grid asks for them as it is scrolled to its end.
Trial scrollToTheEnd(Shop& shop, const PagedQuery& query);
// The Receipt screen's Add: the receipt stored, the balance written, the account's receipts listed.
Trial receiptAdd(Shop& shop);
// A bare transaction with the receipt's writes: its row and its balance.
Trial bareReceipt(Shop& shop);
// The date-wise sales register of the last 365 days, read through and printed.
Trial yearRegisterPrinted(Shop& shop);
// Its vouchers.
PagedQuery yearRegisterRows(Shop& shop);

// Last month, first to last day: the period the register and the ledger view list.
std::pair<QDate, QDate> lastMonth();
// The invoice number of a stored "D" sale from the middle of the shop's history.
QString storedSaleNumber(Shop& shop);
// The product whose stock the Stock screen is asked for.
struct Product;
Product pickedProduct(Shop& shop);

// A prefix of `length` characters of a product's or a party's name beginning with "S", the busiest letter.
QString productPrefix(Shop& shop, int length);
QString partyPrefix(Shop& shop, int length);

} // namespace zelvor::bench
