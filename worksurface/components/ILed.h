#pragma once

#include "worksurface/components/LedType.h"
#include "worksurface/connection/ISerialMessageHandler.h"

#include <QtGlobal>

#include <memory>

namespace Kestrune::Worksurface {

class LedHandle;

// A single-colour button LED.
class ILed : public ISerialMessageHandler
{
public:
    virtual quint8 id() const = 0;
    virtual quint8 sectionIndex() const = 0;
    virtual LedType type() const = 0;
    virtual void sendOn(bool on) = 0;
    virtual void setLedBrightness(quint8 brightness) = 0;
    virtual bool flashEnabled() const = 0;
    virtual void setFlashEnabled(bool enabled) = 0;
    virtual quint32 flashInterval() const = 0;
    virtual void setFlashInterval(quint32 intervalMs) = 0;
    // Releases the handle lent before, if any, and lends a new one.
    virtual std::weak_ptr<LedHandle> takeHandle() = 0;
    virtual void releaseHandle(LedHandle* handle) = 0;
};

} // namespace Kestrune::Worksurface
