/*
 * Makes the copy types known to QML. Both functions are static and keep no state; they have to run
 * before any QML that names these types is loaded.
 */
#include "ui/copy/CopyModule.h"

#include "ui/copy/ChannelCopyMonitor.h"
#include "ui/copy/ChannelCopyScope.h"
#include "ui/copy/ChannelCopyScopeModel.h"
#include "ui/scene/KestruneModule.h"
#include "ui/strip/Channel.h"

#include <QtQml>

namespace Kestrune::UI {

void CopyModule::registerUncreatables()
{
    // QML can read the Scope values through this type, but an attempt to create one fails with
    // this message.
    qmlRegisterUncreatableType<ChannelCopyScope>(KestruneModule::Uri, 1, 0, "ChannelCopyScope",
                                                 QStringLiteral("ChannelCopyScope can't be created from qml!"));
}

void CopyModule::registerTypes()
{
    qmlRegisterType<ChannelCopyScopeModel>(KestruneModule::Uri, 1, 0, "ChannelCopyScopeModel");
    qmlRegisterType<ChannelCopyMonitor>(KestruneModule::Uri, 1, 0, "ChannelCopyMonitor");
    // The views hand their strips to these operations.
    qRegisterMetaType<UserInterface::Channel*>();
}

} // namespace Kestrune::UI
