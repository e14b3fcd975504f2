#pragma once

#include "worksurface/components/MeterType.h"

#include <QObject>

namespace Kestrune::Worksurface {

class IMeter;

// What a binding holds of a meter.
class MeterHandle : public QObject
{
    Q_OBJECT

public:
    explicit MeterHandle(IMeter* meter);

    void release();
    bool isForMeter(MeterType type, quint8 sectionIndex, quint8 index = 0) const;
    void sendLevel(quint8 level);
    void sendPeak(quint8 peak);
    // The meter is going away: the handle forgets it without calling back.
    void detach() { m_meter = nullptr; }

private:
    IMeter* m_meter;
};

} // namespace Kestrune::Worksurface
