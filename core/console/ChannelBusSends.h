#pragma once

#include "core/console/IChannelBusSendsAndMembers.h"

#include <QObject>
#include <QReadWriteLock>

namespace KestruneCore {

// The sends of one channel in bus order, and the bus members made for them. Sends and
// members are not owned. Sends are added only while the channel is built.
class ChannelBusSends : public QObject, public IChannelBusSendsAndMembers
{
    Q_OBJECT

public:
    using QObject::QObject;

    void addBusSend(IChannelBusSend* send) override;
    quint16 count() const override;
    IChannelBusSend* at(quint16 index) const override;
    void setSendingBusChannel(IBusChannel* channel) override;
    const std::vector<IChannelBusSend*>& sends() const override;
    IChannelBusSend* sendWithBusNumber(quint16 busNumber) const override;
    void initializeMembers(const std::function<void(IUninitializedBusMember*)>& initialize) override;

    void registerMember(IUninitializedBusMember* member);

private:
    QReadWriteLock m_lock;
    std::vector<IChannelBusSend*> m_sends;
    std::vector<IUninitializedBusMember*> m_members;
    IBusChannel* m_sendingBusChannel = nullptr;
};

} // namespace KestruneCore
