#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

// The local date and time for the scene ("clock"), renewed once a second just after the
// second changes, so that a shown time never lags the wall clock by most of a second.
class RealTimeClock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime dateTime READ dateTime NOTIFY dateTimeChanged)

public:
    using TimeSource = std::function<QDateTime()>;

    static constexpr int TickInterval = 1000;

    explicit RealTimeClock(QObject* parent = nullptr);
    // The seam of the tests: where the time comes from.
    RealTimeClock(TimeSource timeSource, QObject* parent = nullptr);

    QDateTime dateTime() const;
    const QTimer& timer() const;

public slots:
    // What the timer calls: reads the time, notifies and waits for the next second.
    void tick();

signals:
    void dateTimeChanged();

private:
    TimeSource m_timeSource;
    QDateTime m_dateTime;
    QTimer m_timer;
};
