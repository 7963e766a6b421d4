#pragma once

#include <thread>

namespace zelvor {

// The system's list of fonts is read once per process, the first time any text is measured, and
// takes longer than opening the shop. Read on a worker while the start opens the shop and builds
// its screens, it is ready when the window is first laid out. Made once the application object
// exists; waits for the reading when it goes.
class FontsReadAhead {
public:
    FontsReadAhead();
    ~FontsReadAhead();
    FontsReadAhead(const FontsReadAhead&) = delete;
    FontsReadAhead& operator=(const FontsReadAhead&) = delete;

private:
    std::thread m_reading;
};

} // namespace zelvor
