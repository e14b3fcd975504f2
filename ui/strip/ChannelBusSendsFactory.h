#pragma once

#include "ui/strip/IChannelBusSendsFactory.h"

#include <QObject>

namespace KestruneCore {
class IConsoleState;
}

namespace UserInterface {

class IChannelBusSendFactory;

class ChannelBusSendsFactory : public QObject, public IChannelBusSendsFactory
{
    Q_OBJECT

public:
    ChannelBusSendsFactory(IChannelBusSendFactory* sendFactory, KestruneCore::IConsoleState* consoleState,
                           QObject* parent = nullptr);

    // A facade for every core send, in the core's order, and the list over them, all with
    // the given parent; no core sends give an empty list.
    ChannelBusSends* createChannelBusSendsFor(KestruneCore::IChannelBusSends* sends, QObject* parent) override;

private:
    IChannelBusSendFactory* m_sendFactory;
    KestruneCore::IConsoleState* m_consoleState;
};

} // namespace UserInterface
