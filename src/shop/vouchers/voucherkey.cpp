#include "shop/vouchers/voucherkey.h"

#include "shop/values/numbers.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"

#include <cmath>

namespace zelvor {

VoucherKey::VoucherKey(const VoucherBook& book, const QString& number, const QString& trans)
    : m_book(&book), m_number(number), m_trans(trans)
{
    // The header of a number is the header of the lines that number finds, and "7abc" finds
    // none: reading it as 7 let a cancellation delete voucher 7's header and leave its lines.
    const std::optional<double> value = strictNumber(number);
    if (value && *value == std::trunc(*value)) {
        m_lineNumber = numberText(*value);
        m_headerNumber = *value;
    } else {
        m_lineNumber = number;
        m_headerNumber = number.trimmed().isEmpty() ? QVariant(0) : QVariant();
    }
}

qint64 VoucherKey::wholeNumber() const
{
    return requireWholeNumber(m_number, m_book->numberField);
}

QString VoucherKey::missingText() const
{
    if (m_number.trimmed().isEmpty())
        return QStringLiteral("No %1 number was given").arg(m_book->voucherName);
    return QStringLiteral("No %1 %2").arg(m_book->voucherName, m_number.trimmed());
}

void VoucherKey::refuseMissing() const
{
    throw UserError(missingText());
}

} // namespace zelvor
