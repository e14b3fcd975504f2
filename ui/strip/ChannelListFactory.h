#pragma once

#include "ui/strip/IChannelListFactory.h"

#include <QObject>

namespace UserInterface {

class IChannelFactory;

// Builds a session's strips in the scene's order: inputs, buses, master, matrix channels,
// control groups, then the solo channels over all strips before them.
class ChannelListFactory : public QObject, public IChannelListFactory
{
    Q_OBJECT

public:
    explicit ChannelListFactory(IChannelFactory* channelFactory, QObject* parent = nullptr);

    ChannelList* createChannelListFor(KestruneCore::ISession* session, QObject* parent) override;

private:
    IChannelFactory* m_channelFactory;
};

} // namespace UserInterface
