#include "shop/values/dates.h"

#include <QRegularExpression>

namespace zelvor {

namespace {

// Qt's short patterns carry two-digit years, which cannot tell 1926 from 2026.
QString withFourDigitYear(QString pattern)
{
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return pattern;
}

// A machine without a locale of its own (C, POSIX) writes dates as a shop in the United States does,
// rather than with English month names.
QString shortPattern(const QLocale& locale)
{
    const QLocale shop = locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
    return withFourDigitYear(shop.dateFormat(QLocale::ShortFormat));
}

} // namespace

DateFormat::DateFormat(const QString& pattern, const QLocale& locale)
    : m_pattern(pattern.trimmed().isEmpty() ? shortPattern(locale) : pattern.trimmed())
{
}

QString DateFormat::text(QDate date) const
{
    return QLocale::c().toString(date, m_pattern);
}

QString DateFormat::today() const
{
    return text(QDate::currentDate());
}

std::optional<QDate> DateFormat::read(const QString& text) const
{
    const QDate date = QLocale::c().toDate(text.trimmed(), m_pattern);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QVariant DateFormat::key(const QString& text) const
{
    const std::optional<QDate> date = read(text);
    return date ? QVariant(dateKey(*date)) : QVariant();
}

qint64 dateKey(QDate date)
{
    return qint64(date.year()) * 10000 + date.month() * 100 + date.day();
}

} // namespace zelvor
