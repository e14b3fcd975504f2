#pragma once

#include "worksurface/components/RgbLedType.h"

#include <QColor>
#include <QObject>

namespace Kestrune::Worksurface {

class IRgbLed;

// What a binding holds of an RGB LED.
class RgbLedHandle : public QObject
{
    Q_OBJECT

public:
    explicit RgbLedHandle(IRgbLed* led);

    void release();
    bool isForLed(RgbLedType type, quint8 sectionIndex, quint8 index) const;
    void sendColor(const QColor& color);
    // The LED is going away: the handle forgets it without calling back.
    void detach() { m_led = nullptr; }

private:
    IRgbLed* m_led;
};

} // namespace Kestrune::Worksurface
