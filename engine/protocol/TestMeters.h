#pragma once

#include <QObject>
#include <QTimer>

#include <random>

namespace EMS {

class MeterList;

// Drives the meter list's receive path with synthetic levels, without an engine: the
// level climbs in random steps to a random target and falls back, on every tick.
class TestMeters : public QObject
{
    Q_OBJECT

public:
    // Below this level a new target and step are drawn.
    static constexpr int LowestTarget = 135;
    static constexpr int HighestTarget = 255;
    static constexpr int SmallestStep = 5;
    static constexpr int LargestStep = 10;

    // Starts generating at once, one block per interval.
    TestMeters(MeterList* list, int interval);
    ~TestMeters() override;

    void stop();
    int generateRandomNumber(unsigned char min, unsigned char max);

    bool isRunning() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }
    int level() const { return m_level; }

public slots:
    void generateMeters();

private:
    QTimer m_timer;
    MeterList* m_list;
    int m_level = 0;
    int m_step = 1;
    int m_target = 0;
    std::minstd_rand m_random;
};

} // namespace EMS
