/*
 * Makes the I/O and routing classes known to QML under the module URI at version 1.0. Objects that
 * C++ builds are registered as uncreatable or anonymous, so a scene can receive and use them but
 * not instantiate them, while two models are ordinary types a scene may declare itself. The calls
 * change Qt's global type registry, so both methods have to run before a QML document that relies
 * on these names is loaded.
 */
#include "ui/io/IoModule.h"

#include "ui/io/AudioReceiver.h"
#include "ui/io/Card.h"
#include "ui/io/CardModel.h"
#include "ui/io/FilteredPortModel.h"
#include "ui/io/Headphones.h"
#include "ui/io/IODevice.h"
#include "ui/io/IODeviceModel.h"
#include "ui/io/IOModel.h"
#include "ui/io/PortModel.h"
#include "ui/io/AudioSource.h"
#include "ui/io/CardTypeClass.h"
#include "ui/io/DeviceTypeClass.h"
#include "ui/io/LcrReceiver.h"
#include "ui/io/LcrSource.h"
#include "ui/io/Port.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/ReceiverSocketModel.h"
#include "ui/io/RouteModel.h"
#include "ui/io/SenderSocket.h"
#include "ui/io/SenderSocketModel.h"
#include "ui/io/SenderSocketProxy.h"
#include "ui/io/SocketModeClass.h"
#include "ui/io/SocketStore.h"
#include "ui/io/SocketTypeClass.h"
#include "ui/scene/KestruneModule.h"

#include <QtQml>

namespace Kestrune::UI {

namespace {
// The class is a template argument because Qt reads its static meta-object during registration.
// Keeping the URI and version here means every uncreatable type lands in the same module version.
// The reason is the error text QML reports when a document tries to instantiate the type.
template <typename Type>
void uncreatable(const char* qmlName, const QString& reason)
{
    qmlRegisterUncreatableType<Type>(KestruneModule::Uri, 1, 0, qmlName, reason);
}
} // namespace

void IoModule::registerUncreatables()
{
    using namespace UserInterface;
    // This and the next three drop the Class suffix in QML, so scenes write CardType where C++
    // writes CardTypeClass. Renaming the string breaks scenes even though the C++ still compiles.
    uncreatable<CardTypeClass>("CardType", QStringLiteral("Card type can't be created."));
    uncreatable<DeviceTypeClass>("DeviceType", QStringLiteral("Device type can't be created."));
    uncreatable<SocketTypeClass>("SocketType", QStringLiteral("Socket type can't be created."));
    uncreatable<SocketModeClass>("SocketMode", QStringLiteral("SocketMode type can't be created."));
    // Registration under a name also exposes the class's enumerations: Port.PortExo evaluates to 2
    // in a scene although no Port can be created there.
    uncreatable<Port>("Port", QStringLiteral("Cannot create port from QML"));
    uncreatable<ReceiverSocket>("ReceiverSocket", QStringLiteral("Cannot create ReceiverSocket from QML"));
    uncreatable<SenderSocket>("SenderSocket", QStringLiteral("Cannot create SenderSocket from QML"));
    uncreatable<SenderSocketProxy>("SenderSocketProxy", QStringLiteral("Cannot create SenderSocketProxy from QML"));
    uncreatable<SocketStore>("SocketStore", QStringLiteral("Cannot create SocketStore from QML"));
    uncreatable<ReceiverSocketModel>("ReceiverSocketModel", QStringLiteral("Cannot create ReceiverSocketModel from QML"));
    uncreatable<SenderSocketModel>("SenderSocketModel", QStringLiteral("Cannot create SenderSocketModel from QML"));
    uncreatable<AudioReceiver>("AudioReceiver", QStringLiteral("Cannot create audio receiver from QML"));
    uncreatable<AudioSource>("AudioSource", QStringLiteral("Cannot create audio source from QML"));
    uncreatable<PortModel>("PortModel", QStringLiteral("Cannot create PortModel from QML"));
    uncreatable<Headphones>("Headphones", QStringLiteral("Cannot create Headphones from QML"));
    uncreatable<Card>("Card", QStringLiteral("Cannot create Card from QML"));
    uncreatable<CardModel>("CardModel", QStringLiteral("Cannot create CardModel from QML"));
    uncreatable<IODevice>("IODevice", QStringLiteral("Cannot create IODevice from QML"));
    uncreatable<IODeviceModel>("IODeviceModel", QStringLiteral("Cannot create IODeviceModel from QML"));
    // Known to QML only as the types of properties and results.
    qmlRegisterAnonymousType<AbstractSocket>(KestruneModule::Uri, 1);
    // Anonymous types get no QML name, so they take a major version but neither a minor version
    // nor a reason text.
    qmlRegisterAnonymousType<AbstractSenderSocket>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<Kestrune::UI::SocketModelBase>(KestruneModule::Uri, 1);
    // Covers values typed as the interface; the concrete SocketStore is registered by name above.
    qmlRegisterAnonymousType<ISocketStore>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<LcrReceiver>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<LcrSource>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<IIODevice>(KestruneModule::Uri, 1);
    qmlRegisterAnonymousType<IOModel>(KestruneModule::Uri, 1);
}

void IoModule::registerTypes()
{
    // The engine constructs these itself, so both classes must keep a constructor that can be
    // called without arguments.
    qmlRegisterType<UserInterface::RouteModel>(KestruneModule::Uri, 1, 0, "RouteModel");
    qmlRegisterType<UserInterface::FilteredPortModel>(KestruneModule::Uri, 1, 0, "FilteredPortModel");
}

} // namespace Kestrune::UI
