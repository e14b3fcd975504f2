#pragma once

#include "worksurface/components/ButtonType.h"
#include "worksurface/connection/ISerialMessageHandler.h"

#include <QtGlobal>

#include <memory>

namespace Kestrune::Worksurface {

class ButtonHandle;

// A push button of a section.
class IButton : public ISerialMessageHandler
{
public:
    virtual quint8 id() const = 0;
    virtual quint8 sectionIndex() const = 0;
    virtual ButtonType type() const = 0;
    // Releases the handle lent before, if any, and lends a new one.
    virtual std::weak_ptr<ButtonHandle> takeHandle() = 0;
    virtual void releaseHandle(ButtonHandle* handle) = 0;
};

} // namespace Kestrune::Worksurface
