/*
 * Adds each step to the time counters and reads real time from their sum or from the system clock.
 */
#include "Clock.h"

#include <chrono>

namespace engine {

namespace {
double SystemSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

double Clock::RealTime() const
{
    return m_SystemRealTime ? SystemSeconds() - m_SystemStart : m_SteppedRealTime;
}

void Clock::UseSystemRealTime(bool on)
{
    // With 5 s stepped and the system at 100 s, the start becomes 95, so real time continues at 5.
    if (on && !m_SystemRealTime)
        m_SystemStart = SystemSeconds() - m_SteppedRealTime;
    m_SystemRealTime = on;
}

void Clock::Advance(float dt)
{
    ++m_FrameCount;
    m_DeltaTime = dt;
    m_Time += dt;
    m_SceneTime += dt;
    m_SteppedRealTime += dt;
}

} // namespace engine
