#pragma once

#include "worksurface/components/LedType.h"

#include <QObject>

namespace Kestrune::Worksurface {

class ILed;

// What a binding holds of a button LED.
class LedHandle : public QObject
{
    Q_OBJECT

public:
    explicit LedHandle(ILed* led);

    void release();
    bool isForLed(LedType type, quint8 sectionIndex, quint8 index) const;
    void sendLedOn(bool on);
    void setLedBrightness(quint8 brightness);
    bool flashEnabled() const;
    void setFlashEnabled(bool enabled);
    quint32 flashInterval() const;
    void setFlashInterval(quint32 intervalMs);
    // The LED is going away: the handle forgets it without calling back.
    void detach() { m_led = nullptr; }

private:
    ILed* m_led;
};

} // namespace Kestrune::Worksurface
