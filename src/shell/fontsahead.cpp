#include "shell/fontsahead.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

namespace zelvor {

namespace {

// A new thread starts on its maker's processor, and is moved to an idle one only at the system's
// next balancing, milliseconds later: meanwhile the start waits behind it. So it leaves that one
// at once, when there is another to go to.
void leaveProcessor(int maker)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (maker < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2 ||
        !CPU_ISSET(maker, &allowed))
        return;
    CPU_CLR(maker, &allowed);
    pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
}

} // namespace

FontsReadAhead::FontsReadAhead()
    : m_reading([this, maker = sched_getcpu()] {
          leaveProcessor(maker);
          FcInit();
          m_setupRead.count_down();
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
