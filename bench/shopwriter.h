#pragma once

#include "shopsize.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <map>

namespace zelvor {
class DateFormat;
class Store;
} // namespace zelvor

namespace zelvor::bench {

// Called now and then while rows are written: how many of the step's items are done.
using Progress = std::function<void(const QString& step, qint64 done, qint64 total)>;

// Writes a generated shop's rows with the statements and values the shop's own actions write:
// masters as the master screens store them, vouchers as posting stores them (line rows, the
// header, the stock movement, a payment row per "D" line with its running balance), receipts
// as the receipt entry stores them (and into the receipt table as well). The caller holds the transaction.
class ShopWriter {
public:
    // Continues the numbering and the ledger totals of what the database already holds.
    ShopWriter(const Store& store, const ShopSize& size, const DateFormat& dates);

    // Companies, products, parties, and the opening stock of nine products out of ten.
    void writeMasters(const Progress& progress);
    // Voucher number `index` of the shop's history, dated `date`; its kind follows from the index.
    void writeVoucher(qint64 index, QDate date);

private:
    struct Line;
    // A statement prepared once and run many times.
    class Statement {
    public:
        Statement(const Store& store, const QString& sql);
        void run(const QVariantList& values);

    private:
        QSqlQuery m_query;
        QString m_sql;
    };

    void writeSale(qint64 index, QDate date, const QString& trans);
    void writePurchase(qint64 index, QDate date, const QString& trans);
    void writeReceipt(qint64 index, QDate date);
    std::vector<Line> linesOf(qint64 index) const;
    qint64 nextNumber(const QString& sql, const QString& trans) const;
    double runningBalance() const;

    const Store& m_store;
    ShopSize m_size;
    const DateFormat& m_dates;
    std::map<QString, qint64> m_nextInvoice;
    std::map<QString, qint64> m_nextPono;
    qint64 m_nextPayment = 1;
    qint64 m_nextReceipt = 1;
    double m_receipts = 0;
    double m_payments = 0;
    Statement m_salesLine;
    Statement m_salesHeader;
    Statement m_saleStock;
    Statement m_purchaseLine;
    Statement m_purchaseHeader;
    Statement m_purchaseStock;
    Statement m_payment;
    Statement m_receipt;
    Statement m_receiptTable;
};

} // namespace zelvor::bench
