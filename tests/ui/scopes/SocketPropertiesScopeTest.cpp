/*
 * Checks how the socket-properties safe of a channel follows the sender sockets routed to its
 * legs: reads combine the senders' own safes, writes go out to them, and routing changes move the
 * scope to the new sender. Real sockets are used so that their signals drive the scope, also when
 * the routing is done on another thread. The later tests cover the always-off scope for channels
 * without a receiver, the factory that shares it, and the QML types, bound to a recording core
 * through GlobalScope.
 */
#include "tests/support/RecordingAudioReceiver.h"
#include "tests/support/RecordingChannelLoadScope.h"
#include "tests/support/RecordingGlobalScope.h"
#include "tests/support/SignalLog.h"
#include "tests/support/TestSockets.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/QtPrinters.h"
#include "ui/scopes/ChannelScope.h"
#include "ui/scopes/ChannelScopeFactory.h"
#include "ui/scopes/DisabledSocketPropertiesScope.h"
#include "ui/scopes/GlobalScope.h"
#include "ui/scopes/GlobalScopeFactory.h"
#include "ui/scopes/SafeSocketPropertiesScope.h"
#include "ui/scopes/ScopesModule.h"

#include <QPointer>
#include <QQmlContext>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

using KestruneCore::ISenderSocket;
using KestruneCore::SenderSocket;
using UserInterface::ISocketProperitesScope;
using UserInterface::SafeSocketPropertiesScope;

namespace {

// A channel input with real receiver sockets fed by real mic sockets.
class SocketPropertiesScopeTest : public ::testing::Test
{
protected:
    // Sets up the left and right legs without a sender. The centre leg is not set up here; the one
    // test that needs it adds it.
    SocketPropertiesScopeTest()
    {
        receiver.left = sockets.receiver("left", 101, 1, Kestrune::SocketType::Internal);
        receiver.right = sockets.receiver("right", 102, 2, Kestrune::SocketType::Internal);
    }

    std::shared_ptr<SenderSocket> mic(const QString& name, unsigned short number)
    {
        return sockets.sender(name, number, number, Kestrune::SocketType::MicLineInput);
    }

    // Hands over a weak_ptr, so the test's shared_ptr keeps the sender alive, and resetting that
    // pointer can destroy the sender while a signal is still pending. Passing nullptr gives an
    // empty weak_ptr, which unroutes the leg.
    static void route(const std::shared_ptr<KestruneCore::IReceiverSocket>& leg,
                      const std::shared_ptr<SenderSocket>& sender)
    {
        leg->setAudioSource(std::weak_ptr<ISenderSocket>(sender));
    }

    // Declared before the receiver, so it is built first and destroyed after it.
    TestSockets sockets;
    RecordingAudioReceiver receiver;
};

} // namespace

TEST_F(SocketPropertiesScopeTest, SafeOfTheSenderFeedingTheLeftLeg)
{
    auto micOne = mic("mic1", 1);
    route(receiver.left, micOne);
    SafeSocketPropertiesScope scope(&receiver);

    EXPECT_TRUE(scope.editable());
    EXPECT_EQ(scope.scopeText(), QStringLiteral("Socket Properties"));
    EXPECT_FALSE(scope.enabled());
    QSignalSpy enabledChanged(&scope, &ISocketProperitesScope::enabledChanged);

    ASSERT_TRUE(scope.setProperty("enabled", true));
    // The value lands on the sender itself, where other views of the same socket can see it.
    EXPECT_TRUE(micOne->safeEnabled());
    EXPECT_TRUE(scope.enabled());
    // Announced by the sender's own signal, even though it was routed before the scope existed.
    EXPECT_EQ(enabledChanged.count(), 1);

    // A safe changed elsewhere (the recall-scope view, "Enable All") shows as well.
    micOne->enableSafe(false);
    EXPECT_EQ(enabledChanged.count(), 2);
    EXPECT_FALSE(scope.enabled());
}

TEST_F(SocketPropertiesScopeTest, AnyLegWithItsSafeOnMakesTheChannelSafe)
{
    auto micOne = mic("mic1", 1);
    auto micTwo = mic("mic2", 2);
    route(receiver.left, micOne);
    route(receiver.right, micTwo);
    // Only the right sender has its safe on, and it was switched on before the scope existed, so
    // reading true needs both a look at each leg and a read of the current state.
    micTwo->enableSafe(true);
    SafeSocketPropertiesScope scope(&receiver);
    EXPECT_TRUE(scope.enabled());

    // Reading asks for any leg, but writing goes to each routed one: false clears the second mic,
    // and true then sets both, including the first mic, whose safe was off until now.
    scope.setEnabled(false);
    EXPECT_FALSE(micTwo->safeEnabled());
    scope.setEnabled(true);
    EXPECT_TRUE(micOne->safeEnabled());
    EXPECT_TRUE(micTwo->safeEnabled());
}

// The centre leg counts for the safe but not for whether the block is editable.
TEST_F(SocketPropertiesScopeTest, CentreLegCountsForTheSafeOnly)
{
    receiver.center = sockets.receiver("centre", 103, 3, Kestrune::SocketType::Internal);
    auto micThree = mic("mic3", 3);
    route(receiver.center, micThree);
    micThree->enableSafe(true);
    SafeSocketPropertiesScope scope(&receiver);
    // Left and right have no sender, so the scope is not editable, yet the centre mic's safe makes
    // it read on.
    EXPECT_FALSE(scope.editable());
    EXPECT_TRUE(scope.enabled());
    // The write still reaches the centre mic although editable is false; the flag is not a guard
    // inside setEnabled.
    scope.setEnabled(false);
    EXPECT_FALSE(micThree->safeEnabled());
}

TEST_F(SocketPropertiesScopeTest, UnroutedChannelHasNothingToProtect)
{
    SafeSocketPropertiesScope scope(&receiver);
    SignalLog log(&scope);
    EXPECT_FALSE(scope.editable());
    EXPECT_FALSE(scope.enabled());
    // With no sender to hold the value the write is dropped: the scope stays off and emits no
    // signal.
    scope.setEnabled(true);
    EXPECT_FALSE(scope.enabled());
    EXPECT_TRUE(log.names.isEmpty());
}

TEST_F(SocketPropertiesScopeTest, ReroutingFollowsTheNewSender)
{
    auto micOne = mic("mic1", 1);
    auto micTwo = mic("mic2", 2);
    route(receiver.left, micOne);
    SafeSocketPropertiesScope scope(&receiver);
    SignalLog log(&scope);

    route(receiver.left, micTwo);
    // One routing change gives these three signals, once each and in this order. Both mics are
    // made alike and have their safes off, so the signals report the new routing and not a
    // difference in value.
    EXPECT_EQ(log.names, QStringList({"editableChanged", "scopeTextChanged", "enabledChanged"}));

    log.names.clear();
    micTwo->enableSafe(true);
    EXPECT_EQ(log.names, QStringList({"enabledChanged"}));
    EXPECT_TRUE(scope.enabled());

    log.names.clear();
    // The first mic no longer feeds a leg, so its safe must not be announced here. This fails if
    // the connection to the old sender is kept after rerouting.
    micOne->enableSafe(true);
    EXPECT_TRUE(log.names.isEmpty());

    // Unrouting leaves nothing to follow.
    route(receiver.left, nullptr);
    EXPECT_FALSE(scope.editable());
    log.names.clear();
    micTwo->enableSafe(false);
    EXPECT_TRUE(log.names.isEmpty());
}

TEST_F(SocketPropertiesScopeTest, SenderFeedingBothLegsAnnouncesOnce)
{
    auto micOne = mic("mic1", 1);
    route(receiver.left, micOne);
    // The same sender now feeds two legs. Connecting to it once per leg would announce each change
    // twice.
    route(receiver.right, micOne);
    SafeSocketPropertiesScope scope(&receiver);
    QSignalSpy enabledChanged(&scope, &ISocketProperitesScope::enabledChanged);
    micOne->enableSafe(true);
    EXPECT_EQ(enabledChanged.count(), 1);

    route(receiver.right, nullptr);
    // Cleared because the routing change announces enabledChanged itself. What follows checks that
    // dropping the right leg did not cut the connection that the left leg still needs.
    enabledChanged.clear();
    micOne->enableSafe(false);
    EXPECT_EQ(enabledChanged.count(), 1);
}

// A recall routes on its worker thread: the routing change reaches the scope queued, in
// the scope's thread, and by then the sender it names may be gone.
TEST_F(SocketPropertiesScopeTest, RoutingChangeFromAWorkerArrivesQueued)
{
    auto micOne = mic("mic1", 1);
    auto micTwo = mic("mic2", 2);
    route(receiver.left, micOne);
    SafeSocketPropertiesScope scope(&receiver);
    QThread* announcedIn = nullptr;
    // A direct connection runs the lambda in whichever thread emits, so it would catch the scope
    // announcing from the worker.
    QObject::connect(&scope, &ISocketProperitesScope::editableChanged, &scope,
                     [&] { announcedIn = QThread::currentThread(); }, Qt::DirectConnection);

    QThread worker;
    // The QThread object lives in the test's thread, so an automatic connection would queue this
    // lambda there, where wait() is blocking. The direct connection runs it in the worker.
    QObject::connect(&worker, &QThread::started, &worker, [&] {
        route(receiver.left, micTwo);
        worker.quit();
    }, Qt::DirectConnection);
    worker.start();
    ASSERT_TRUE(worker.wait(5000));
    // wait() does not run this thread's event loop, so the routing change is still queued and
    // nothing has been announced.
    EXPECT_EQ(announcedIn, nullptr);

    // The old sender is destroyed before the queued signal is delivered.
    QPointer<SenderSocket> oldSender(micOne.get());
    // The leg already points to the second mic, so this was the last owner and the first mic is
    // destroyed at once. The scope must then handle the queued change without touching the old
    // sender; the assertion below confirms that it is really gone.
    micOne.reset();
    ASSERT_TRUE(oldSender.isNull());
    QSignalSpy enabledChanged(&scope, &ISocketProperitesScope::enabledChanged);
    // Delivers the queued change in this thread. The spy was created just before, so its count of
    // 1 belongs to this delivery.
    QCoreApplication::processEvents();
    EXPECT_EQ(announcedIn, QThread::currentThread());
    EXPECT_EQ(enabledChanged.count(), 1);

    micTwo->enableSafe(true);
    EXPECT_EQ(enabledChanged.count(), 2);
    EXPECT_TRUE(scope.enabled());
}

TEST(DisabledSocketPropertiesScopeTest, NeverEditableNeverOn)
{
    UserInterface::DisabledSocketPropertiesScope scope;
    SignalLog log(&scope);
    EXPECT_FALSE(scope.editable());
    EXPECT_EQ(scope.scopeText(), QStringLiteral("Socket Properties"));
    scope.setEnabled(true);
    EXPECT_FALSE(scope.enabled());
    EXPECT_TRUE(log.names.isEmpty());
}

TEST(ChannelScopeFactoryTest, ChannelsWithoutReceiverShareOneDisabledScope)
{
    UserInterface::ChannelScopeFactory factory;
    // Held by pointer so that the test can destroy it, and with it the disabled scope that is its
    // child.
    auto first = std::make_unique<QObject>();
    QObject second;
    ISocketProperitesScope* disabled = factory.createSocketPropertyScopeFor(nullptr, first.get());
    ASSERT_NE(qobject_cast<UserInterface::DisabledSocketPropertiesScope*>(disabled), nullptr);
    EXPECT_EQ(disabled->parent(), first.get());
    // The owner passed here is not used: the shared scope remains a child of the first owner and
    // lives only as long as that one.
    EXPECT_EQ(factory.createDisabledSocketPropertyScope(&second), disabled);
    EXPECT_EQ(factory.createSocketPropertyScopeFor(nullptr, &second), disabled);

    // Once its owner is gone, the next channel gets a new one rather than a dangling one.
    first.reset();
    ISocketProperitesScope* replacement = factory.createDisabledSocketPropertyScope(&second);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->parent(), &second);

    RecordingAudioReceiver receiver;
    ISocketProperitesScope* safe = factory.createSocketPropertyScopeFor(&receiver, &second);
    EXPECT_NE(qobject_cast<SafeSocketPropertiesScope*>(safe), nullptr);
    EXPECT_EQ(safe->parent(), &second);

    RecordingChannelLoadScope core;
    UserInterface::ChannelScope* safes = factory.createChannelScopeFor(&core, &second);
    ASSERT_NE(safes, nullptr);
    EXPECT_EQ(safes->parent(), &second);
}

namespace {
void registerScopeTypes()
{
    // Both module tests call this, and either may run alone or first. The types are registered for
    // the whole process, so the flag lets it happen once.
    static std::once_flag once;
    std::call_once(once, [] {
        QmlTestEngine::registerSceneTypes();
        Kestrune::UI::ScopesModule::registerUncreatables();
    });
}
} // namespace

TEST(ScopesModuleTest, SafeTypesAreMadeByCppOnly)
{
    registerScopeTypes();
    QmlTestEngine engine;
    for (const char* type : {"ChannelScope", "GlobalScope", "SocketProperitesScope"}) {
        SCOPED_TRACE(type);
        const QByteArray qml = QByteArray("import QtQml 2.0\nimport kestrune 1.0\n") + type + " {}\n";
        EXPECT_EQ(engine.errorsOf(qml), QStringList({QStringLiteral("Cannot create %1 from QML").arg(type)}));
    }
}

// The safe views bind through the global scope to the kinds' safes and the socket switch.
TEST(ScopesModuleTest, SafeViewsBindAndWriteThroughTheGlobalScope)
{
    registerScopeTypes();
    RecordingGlobalScope core;
    UserInterface::GlobalScopeFactory factory(std::make_shared<UserInterface::ChannelScopeFactory>());
    QObject owner;
    UserInterface::GlobalScope* scope = factory.createGlobalScope(&core, &owner);
    QmlTestEngine engine;
    // Set before loading, because the bindings look up globalScope while the root object is being
    // created.
    engine.rootContext()->setContextProperty(QStringLiteral("globalScope"), scope);
    QObject* root = engine.load(R"(
import QtQml 2.0
import kestrune 1.0
QtObject {
    property ChannelScope allKinds: globalScope.globalChannelScope
    property bool faderSafe: globalScope.inputChannelScope.faderSafeEnabled
    property bool allKindsFaderSafe: allKinds.faderSafeEnabled
    property SocketProperitesScope sockets: globalScope.socketPropertiesScope
    property string socketText: sockets.scopeText
    property bool socketSafe: sockets.enabled
    property bool effectsLocked: globalScope.effectsScopeEnabled
    function lockAll() {
        allKinds.faderSafeEnabled = true
        sockets.enabled = true
        globalScope.effectsScopeEnabled = true
    }
}
)");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->property("faderSafe").toBool());
    EXPECT_EQ(root->property("socketText").toString(), QStringLiteral("Input Socket Properties"));

    // Makes three writes from QML. The one to the all-kinds fader safe has to reach the load flags
    // of the separate kinds; input and control group, the first and last in order, are checked.
    ASSERT_TRUE(QMetaObject::invokeMethod(root, "lockAll"));
    EXPECT_FALSE(core.input->loadChannelGainData());
    EXPECT_FALSE(core.controlGroup->loadChannelGainData());
    EXPECT_FALSE(core.socketProperty);
    EXPECT_FALSE(core.effect);
    // This property is bound to the input kind's own view, while the write went to the all-kinds
    // view. It turns true only because the core's signal makes the binding evaluate again.
    EXPECT_TRUE(root->property("faderSafe").toBool());
    EXPECT_TRUE(root->property("allKindsFaderSafe").toBool());
    EXPECT_TRUE(root->property("socketSafe").toBool());
    EXPECT_TRUE(root->property("effectsLocked").toBool());
}
