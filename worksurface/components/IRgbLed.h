#pragma once

#include "worksurface/components/RgbLedType.h"
#include "worksurface/connection/ISerialMessageHandler.h"

#include <QColor>
#include <QtGlobal>

#include <memory>

namespace Kestrune::Worksurface {

class RgbLedHandle;

// An RGB logo LED.
class IRgbLed : public ISerialMessageHandler
{
public:
    virtual quint8 id() const = 0;
    virtual quint8 sectionIndex() const = 0;
    virtual RgbLedType type() const = 0;
    virtual void setColor(const QColor& color) = 0;
    // Releases the handle lent before, if any, and lends a new one.
    virtual std::weak_ptr<RgbLedHandle> takeHandle() = 0;
    virtual void releaseHandle(RgbLedHandle* handle) = 0;
};

} // namespace Kestrune::Worksurface
