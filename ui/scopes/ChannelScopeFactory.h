#pragma once

#include "ui/scopes/DisabledSocketPropertiesScope.h"
#include "ui/scopes/IChannelScopeFactory.h"

#include <QPointer>

namespace UserInterface {

class ChannelScopeFactory : public IChannelScopeFactory
{
public:
    ChannelScope* createChannelScopeFor(KestruneCore::IChannelLoadScope* scope, QObject* parent) override;
    ISocketProperitesScope* createSocketPropertyScopeFor(KestruneCore::IAudioReceiver* receiver,
                                                         QObject* parent) override;
    ISocketProperitesScope* createDisabledSocketPropertyScope(QObject* parent) override;

private:
    // Guarded: the shared scope dies with the facade it was first made for.
    QPointer<DisabledSocketPropertiesScope> m_disabledScope;
};

} // namespace UserInterface
