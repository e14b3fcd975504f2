#pragma once

namespace Kestrune::Worksurface {

class SerialMessage;

// An on-screen control that plays part of a section: it receives what the host sends to
// that section.
class ISoftwareSerialMessageHandler
{
public:
    virtual ~ISoftwareSerialMessageHandler() = default;

    // True when the message was meant for this control and is consumed.
    virtual bool handle(unsigned char section, const SerialMessage& message) = 0;
};

} // namespace Kestrune::Worksurface
