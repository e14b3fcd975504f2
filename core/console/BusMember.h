#pragma once

#include "core/console/IBusMember.h"
#include "core/console/IUninitializedBusMember.h"
#include "core/console/MemberNameSource.h"

namespace KestruneCore {

class IChannelBusSend;

// The member of an aux/group bus or the master bus for one channel's send: the send's
// effective switch, level and tap position, under the sending channel's name.
class BusMember : public IBusMember, public IUninitializedBusMember
{
    Q_OBJECT

public:
    BusMember(IChannelBusSend* send, QObject* parent = nullptr);

    // Restores the send's defaults.
    void reset() override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    float gain() const override;
    void setGain(float gain) override;
    bool isSendingToGroupBus() const override;
    ChannelBusSendPosition memberPosition() const override;
    void setMemberPosition(ChannelBusSendPosition position) override;
    QString memberName() const override;

    IBusMember* setAuxBusMemberNameSource(const std::function<QString()>& nameSource) override;

private:
    IChannelBusSend* m_send;
    MemberNameSource m_nameSource;
};

} // namespace KestruneCore
