#pragma once

#include "worksurface/connection/SectionEvent.h"

namespace Kestrune::Worksurface {

class SerialMessage;

// A receiver of the frames a section sends: the section itself and each of its components.
class ISerialMessageHandler
{
public:
    virtual ~ISerialMessageHandler() = default;

    // True when the message was meant for this handler and is consumed.
    virtual bool handle(const SerialMessage& message) = 0;
    virtual void onEvent(SectionEvent event) = 0;
};

} // namespace Kestrune::Worksurface
