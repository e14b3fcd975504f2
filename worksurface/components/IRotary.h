#pragma once

#include "worksurface/components/RotaryType.h"
#include "worksurface/connection/ISerialMessageHandler.h"

#include <QColor>
#include <QtGlobal>

#include <memory>

namespace Kestrune::Worksurface {

class IGlobalRotaryBindingTarget;
class RotaryHandle;

// An endless rotary encoder with touch sensor, push switch and RGB LED ring.
class IRotary : public ISerialMessageHandler
{
public:
    // What setGlobalBindingTarget answers.
    enum GlobalTargetResult : int
    {
        Refused = 0,
        AcceptedWithoutHandle = 1,
        AcceptedWithHandle = 2,
    };

    virtual quint8 id() const = 0;
    virtual quint8 sectionIndex() const = 0;
    virtual RotaryType type() const = 0;
    virtual bool touched() const = 0;
    virtual bool pressed() const = 0;
    virtual QColor color() const = 0;
    virtual void sendColor(const QColor& color) = 0;
    virtual bool flashEnabled() const = 0;
    virtual void setFlashEnabled(bool enabled) = 0;
    virtual quint32 flashInterval() const = 0;
    virtual void setFlashInterval(quint32 intervalMs) = 0;
    // Releases the handle lent before, if any, and lends a new one.
    virtual std::weak_ptr<RotaryHandle> takeHandle() = 0;
    virtual void releaseHandle(RotaryHandle* handle) = 0;
    // Records the binding that takes the rotary back whenever a lent handle is given back.
    virtual int setGlobalBindingTarget(IGlobalRotaryBindingTarget* target) = 0;
    // Forgets the recorded target if it is this one, so the rotary never calls a binding
    // that has gone or left its global scope.
    virtual void clearGlobalBindingTarget(IGlobalRotaryBindingTarget* target) = 0;
};

} // namespace Kestrune::Worksurface
