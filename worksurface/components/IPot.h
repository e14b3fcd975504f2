#pragma once

#include "worksurface/components/PotType.h"
#include "worksurface/connection/ISerialMessageHandler.h"

#include <QColor>
#include <QtGlobal>

#include <memory>

namespace Kestrune::Worksurface {

class PotHandle;

// An absolute pot with a coloured LED: the headphone level pot of the master section.
class IPot : public ISerialMessageHandler
{
public:
    virtual quint8 id() const = 0;
    virtual quint8 sectionIndex() const = 0;
    virtual PotType type() const = 0;
    virtual quint16 potPosition() const = 0;
    virtual void sendPotColor(const QColor& color) = 0;
    // Releases the handle lent before, if any, and lends a new one.
    virtual std::weak_ptr<PotHandle> takeHandle() = 0;
    virtual void releaseHandle(PotHandle* handle) = 0;
};

} // namespace Kestrune::Worksurface
