#pragma once

#include "ui/strip/IChannelBusSendFactory.h"

#include <QObject>

namespace UserInterface {

class IPanFactory;

class ChannelBusSendFactory : public QObject, public IChannelBusSendFactory
{
    Q_OBJECT

public:
    explicit ChannelBusSendFactory(IPanFactory* panFactory, QObject* parent = nullptr);

    // The send's pan facade and the send facade, both with the given parent.
    ChannelBusSend* createChannelBusSendFor(KestruneCore::IChannelBusSend* send, QObject* parent) override;

private:
    IPanFactory* m_panFactory;
};

} // namespace UserInterface
