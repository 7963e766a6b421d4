#include "shell/fontsahead.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace zelvor {

FontsReadAhead::FontsReadAhead()
    : m_reading([this] {
          FcInit();
          m_applicationMade.acquire();
          if (m_listWanted)
              (void)QFontDatabase::families();
      })
{
}

void FontsReadAhead::applicationMade()
{
    m_listWanted = true;
    m_applicationMade.release();
}

FontsReadAhead::~FontsReadAhead()
{
    if (!m_listWanted)
        m_applicationMade.release();
    m_reading.join();
}

} // namespace zelvor
