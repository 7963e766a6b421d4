#pragma once

#include "shop/values/dates.h"

#include <QDateEdit>

namespace zelvor {

// A date field with a calendar pop-up, showing its date in the program's date pattern.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(const DateFormat& dates, QWidget* parent = nullptr);

    void setToday();
};

} // namespace zelvor
