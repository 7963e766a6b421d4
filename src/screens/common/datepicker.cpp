/*
 * Makes a date field that starts on the system's current date, shown in the given pattern.
 */
#include "screens/common/datepicker.h"

namespace zelvor {

DatePicker::DatePicker(const DateFormat& dates, QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(dates.pattern());
    setToday();
}

void DatePicker::setToday()
{
    setDate(QDate::currentDate());
}

} // namespace zelvor
