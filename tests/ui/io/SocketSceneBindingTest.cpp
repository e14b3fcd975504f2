/*
 * Loads a small QML scene over real facades and compares what its bindings read with the values
 * set on the core objects. The core sockets, route and device are built first, then wrapped in
 * facades and handed to the engine as context properties. The scene copies each value into a
 * property of its root object, where the test reads it back.
 */
#include "tests/ui/io/IoModelFixture.h"

#include "tests/support/ui/QmlTestEngine.h"
#include "ui/io/IoModule.h"
#include "ui/strip/StripModule.h"

#include <QQmlContext>

#include <mutex>

namespace {

void registerFacadeTypes()
{
    // QML type registration holds for the whole process, so the flag lets it run once however many
    // tests ask for it.
    static std::once_flag once;
    std::call_once(once, [] {
        QmlTestEngine::registerSceneTypes();
        Kestrune::UI::StripModule::registerUncreatables();
        Kestrune::UI::IoModule::registerUncreatables();
        Kestrune::UI::IoModule::registerTypes();
    });
}

class SocketSceneBindingTest : public IoModelFixture
{
};

// The scene binds through the facades' object properties and enumerations; a type QML
// does not know would show as a warning, which fails the test.
TEST_F(SocketSceneBindingTest, SceneReadsSocketsCardsAndRoutesThroughTheirProperties)
{
    registerFacadeTypes();
    auto coreIn = coreReceiver(4, Kestrune::SocketType::LocalAnalogOutput, Kestrune::Core::SocketMode::Left);
    auto coreOut = coreSender(3);
    coreOut->setGain(21.0f);
    // Value and peak differ, so a binding that read the peak would give 210 instead of 200.
    coreOut->meter().lock()->setValueAndPeak(200, 210);
    // The scene reaches the sender through receiver.senderSocket, and the one row of its
    // RouteModel comes from this route as well.
    route(coreIn, coreOut);
    UserInterface::ReceiverSocket* receiver = receiverFacade(coreIn);
    // The two socket counts differ, so mixed-up directions would show: the sender model must have
    // 3 rows.
    auto device = coreDevice(DeviceType::LocalIO, {coreCard(1, CardType::IOCard, 2, 3)});
    UserInterface::IIODevice* io = deviceFacade(device);

    QmlTestEngine engine;
    // The names must be known before load, because the bindings are evaluated while the scene is
    // created.
    engine.rootContext()->setContextProperty(QStringLiteral("receiver"), receiver);
    engine.rootContext()->setContextProperty(QStringLiteral("device"), io);
    engine.rootContext()->setContextProperty(QStringLiteral("socketStorage"), &store);
    QObject* root = engine.load(R"(
import QtQml 2.0
import kestrune 1.0
QtObject {
    property string fullName: receiver.fullName
    property real gain: receiver.senderSocket.gain
    property int meterValue: receiver.senderSocket.meter.value
    property bool isMic: receiver.senderSocket.type === SocketType.LocalAnalogInput
    property bool full: receiver.senderSocket.socketControlMode === Port.Full
    property bool left: receiver.mode === SocketMode.Left
    property int senders: device.cards.itemAt(0).senderSocketModel.rowCount()
    property string deviceName: device.deviceName
    property int routes: routeList.count
    property RouteModel routeList: RouteModel {
        senderSocket: receiver.senderSocket
        socketStore: socketStorage
    }
}
)");
    // The checks below dereference the root, so a scene that failed to load ends the test here.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("fullName").toString(), QStringLiteral("Out 4 L"));
    EXPECT_FLOAT_EQ(root->property("gain").toFloat(), 21.0f);
    EXPECT_EQ(root->property("meterValue").toInt(), 200);
    EXPECT_TRUE(root->property("isMic").toBool());
    EXPECT_TRUE(root->property("full").toBool());
    EXPECT_TRUE(root->property("left").toBool());
    EXPECT_EQ(root->property("senders").toInt(), 3);
    EXPECT_EQ(root->property("deviceName").toString(), QStringLiteral("Analogue"));
    EXPECT_EQ(root->property("routes").toInt(), 1);
}

} // namespace
