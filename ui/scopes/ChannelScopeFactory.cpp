/*
 * Creates the scope objects for channels and their sockets, falling back to one shared disabled
 * scope when there is no receiver.
 */
#include "ui/scopes/ChannelScopeFactory.h"

#include "ui/scopes/ChannelScope.h"
#include "ui/scopes/SafeSocketPropertiesScope.h"

namespace UserInterface {

ChannelScope* ChannelScopeFactory::createChannelScopeFor(KestruneCore::IChannelLoadScope* scope, QObject* parent)
{
    return new ChannelScope(scope, parent);
}

ISocketProperitesScope* ChannelScopeFactory::createSocketPropertyScopeFor(KestruneCore::IAudioReceiver* receiver,
                                                                          QObject* parent)
{
    if (!receiver)
        return createDisabledSocketPropertyScope(parent);
    return new SafeSocketPropertiesScope(receiver, parent);
}

ISocketProperitesScope* ChannelScopeFactory::createDisabledSocketPropertyScope(QObject* parent)
{
    // Later calls return the existing object and leave their parent unused; once it is deleted the
    // QPointer reads null and a new one is made.
    if (!m_disabledScope)
        m_disabledScope = new DisabledSocketPropertiesScope(parent);
    return m_disabledScope;
}

} // namespace UserInterface
