#pragma once

#include <latch>
#include <semaphore>
#include <thread>

namespace zelvor {

// The system's fonts are read once per process, the first time any text is measured, and reading
// them takes longer than opening the shop. Read on a worker, they are ready when the window is
// first laid out: the font setup's files from before the application object is made (which loads
// the display's plugin meanwhile), then the application's list of fonts once it exists. Waits for
// the reading when it goes.
class FontsReadAhead {
public:
    FontsReadAhead();
    ~FontsReadAhead();
    FontsReadAhead(const FontsReadAhead&) = delete;
    FontsReadAhead& operator=(const FontsReadAhead&) = delete;

    // The application object exists: its list of fonts can be read.
    void applicationMade();
    // Returns once the font setup's files are read.
    void awaitSetup() { m_setupRead.wait(); }

private:
    std::latch m_setupRead{1};
    std::binary_semaphore m_applicationMade{0};
    bool m_listWanted = false;
    std::thread m_reading;
};

} // namespace zelvor
