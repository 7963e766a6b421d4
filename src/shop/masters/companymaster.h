#pragma once

#include "core/outcome.h"

namespace zelvor {

class Store;

// The five boxes of the Company Master.
struct CompanyFields {
    QString code;
    QString name;
    QString shortName;
    QString address;
    QString pin;
};

// Adds a company; a code already stored (an empty one included) is refused and nothing is written.
Outcome saveCompany(const Store& store, const CompanyFields& fields);

} // namespace zelvor
