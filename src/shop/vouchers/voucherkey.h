#pragma once

#include <QString>
#include <QVariant>

namespace zelvor {

struct VoucherBook;

// A voucher as the screen names it: the text of the number box and of "C/D", in one of the books.
// The number is read here once; every action on a voucher looks it up through this reading.
class VoucherKey {
public:
    VoucherKey(const VoucherBook& book, const QString& number, const QString& trans);

    const VoucherBook& book() const { return *m_book; }
    // The number box's text as typed, and "C/D".
    const QString& number() const { return m_number; }
    const QString& trans() const { return m_trans; }

    // The number as the line rows hold it: a whole number in plain digits, any other text as typed.
    const QString& lineNumber() const { return m_lineNumber; }
    // The number as the header rows are looked up by: the whole number the line rows hold, 0 for an
    // empty box; null, which matches no header, for a text that is no whole number.
    const QVariant& headerNumber() const { return m_headerNumber; }

    // The number an Add stores. A text that is no whole number is refused here, before anything is
    // written (InputError "Invoice No must be a number" or "... must be a whole number").
    qint64 wholeNumber() const;

    // What the screen says when the key names no stored voucher: "No invoice 99".
    QString missingText() const;
    // Refuses the action on a voucher that is not stored (UserError, missingText).
    [[noreturn]] void refuseMissing() const;

private:
    const VoucherBook* m_book;
    QString m_number;
    QString m_trans;
    QString m_lineNumber;
    QVariant m_headerNumber;
};

} // namespace zelvor
