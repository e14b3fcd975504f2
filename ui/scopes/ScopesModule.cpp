/*
 * Registers the scope types with QML so that scenes can name them and use their properties, while
 * an attempt to instantiate one fails with the given message. This has to run before any QML that
 * uses the types is loaded.
 */
#include "ui/scopes/ScopesModule.h"

#include "ui/scene/KestruneModule.h"
#include "ui/scopes/ChannelScope.h"
#include "ui/scopes/GlobalScope.h"
#include "ui/scopes/ISocketProperitesScope.h"

#include <QtQml>

namespace Kestrune::UI {

void ScopesModule::registerUncreatables()
{
    using namespace UserInterface;
    qmlRegisterUncreatableType<ChannelScope>(KestruneModule::Uri, 1, 0, "ChannelScope",
                                             QStringLiteral("Cannot create ChannelScope from QML"));
    qmlRegisterUncreatableType<GlobalScope>(KestruneModule::Uri, 1, 0, "GlobalScope",
                                            QStringLiteral("Cannot create GlobalScope from QML"));
    qmlRegisterUncreatableType<ISocketProperitesScope>(KestruneModule::Uri, 1, 0, "SocketProperitesScope",
                                                       QStringLiteral("Cannot create SocketProperitesScope from QML"));
}

} // namespace Kestrune::UI
