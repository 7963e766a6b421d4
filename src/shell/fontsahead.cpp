#include "shell/fontsahead.h"

#include <QFontDatabase>
#include <QStringList>

namespace zelvor {

FontsReadAhead::FontsReadAhead() : m_reading([] { (void)QFontDatabase::families(); }) {}

FontsReadAhead::~FontsReadAhead()
{
    m_reading.join();
}

} // namespace zelvor
