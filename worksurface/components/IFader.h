#pragma once

#include "worksurface/components/FaderType.h"
#include "worksurface/connection/ISerialMessageHandler.h"
#include "worksurface/serial/FaderMode.h"

#include <QtGlobal>

#include <memory>

namespace Kestrune::Worksurface {

class FaderHandle;

// A motorised fader with its touch sensor. Positions are 9-bit: 0..511.
class IFader : public ISerialMessageHandler
{
public:
    // What an unbound fader does: drive to the bottom, or stay where it is.
    enum class RestMode : quint8
    {
        ForceMinimum = 0,
        KeepCurrent = 1,
    };

    virtual quint8 id() const = 0;
    virtual quint8 sectionIndex() const = 0;
    virtual FaderType type() const = 0;
    virtual bool touched() const = 0;
    virtual void sendPosition(quint16 position) = 0;
    virtual void sendDetent(quint16 position) = 0;
    virtual void sendBackstop(quint16 position) = 0;
    virtual void sendMode(FaderMode mode) = 0;
    virtual void setRestMode(RestMode mode) = 0;
    virtual void setLockEnabled(bool enabled) = 0;
    virtual void setLockPosition(quint16 position) = 0;
    // Releases the handle lent before, if any, and lends a new one.
    virtual std::weak_ptr<FaderHandle> takeHandle() = 0;
    virtual void releaseHandle(FaderHandle* handle) = 0;
};

} // namespace Kestrune::Worksurface
