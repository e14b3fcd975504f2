#pragma once

#include "worksurface/connection/ConnectionState.h"

#include <QtGlobal>

namespace Kestrune::Worksurface {

class ISectionStateListener;
class SerialMessage;

// The host's side of the link to one section.
class ISectionConnection
{
public:
    virtual ~ISectionConnection() = default;

    virtual quint8 sectionIndex() const = 0;
    virtual ConnectionState state() const = 0;
    virtual void connect() = 0;
    virtual void disconnect() = 0;
    virtual void calibrate() = 0;
    virtual void restart() = 0;
    // Queued; written at the next pass.
    virtual void send(const SerialMessage& message) = 0;
    // Not owned.
    virtual void setConnectionStateListener(ISectionStateListener* listener) = 0;
};

} // namespace Kestrune::Worksurface
