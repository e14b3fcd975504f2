#pragma once

#include "core/console/IAudioChannel.h"
#include "core/console/ICopyableGangableChannel.h"
#include "core/gangs/IGangController.h"

#include <QtGlobal>

namespace KestruneCore {

class IChannelBusSends;

// A channel that can be ganged with others of its kind and that sends to the buses:
// input channels, aux and group buses, the master and the matrix outputs.
class IGangableChannel : public IAudioChannel, public Kestrune::Core::ICopyableGangableChannel
{
    Q_OBJECT

public:
    using IAudioChannel::IAudioChannel;
    ~IGangableChannel() override = default;

    // True while another member of the channel's gang holds its fader: this channel's gain
    // then follows and its own gain writes are ignored.
    virtual bool gangLock() const = 0;
    virtual float gangedFaderGain() const = 0;
    virtual IGangController<IGangableChannel>* gangController() const = 0;
    virtual quint64 gangId() const = 0;
    virtual void setGangId(quint64 gangId) = 0;
    virtual void notifyCurrentGangChanged() = 0;
    // Called by the gang on every member when a member's fader is touched or released.
    virtual void notifyGangLockChanged() = 0;
    // Null for a channel without bus sends.
    virtual IChannelBusSends* busSends() const = 0;

signals:
    void gangIdChanged();
    void currentGangChanged();
    void gangLockChanged();
};

} // namespace KestruneCore
