/*
 * A repeating timer ramps one level up and down and passes it to the meter list, which as QObject
 * parent also deletes this generator.
 */
#include "engine/protocol/TestMeters.h"

#include "engine/protocol/MeterList.h"

namespace EMS {

TestMeters::TestMeters(MeterList* list, int interval)
    : QObject(list)
    , m_list(list)
    , m_random(std::random_device{}())
{
    connect(&m_timer, &QTimer::timeout, this, &TestMeters::generateMeters);
    m_timer.start(interval);
}

TestMeters::~TestMeters() = default;

void TestMeters::stop()
{
    m_timer.stop();
}

int TestMeters::generateRandomNumber(unsigned char min, unsigned char max)
{
    // Masking off the sign bit keeps the remainder nonnegative: for 5 and 10, r % 6 + 5 gives 5 to
    // 10.
    const int r = int(m_random() & 0x7FFFFFFF);
    return r % (max - min + 1) + min;
}

void TestMeters::generateMeters()
{
    if (m_level < LowestTarget) {
        m_target = generateRandomNumber(LowestTarget, HighestTarget);
        m_step = generateRandomNumber(SmallestStep, LargestStep);
    }
    m_level += m_step;
    // The first step down returns to the previous level, below the target, so the sign flips once
    // per climb.
    if (m_level >= m_target)
        m_step = -m_step;
    m_list->generateTestLevels(m_level);
}

} // namespace EMS
