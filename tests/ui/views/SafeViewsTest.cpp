/*
 * These tests load QML safe controls into scenes and check two directions: taps and calls from QML
 * must change the C++ scope objects, and changes to those objects must show in the blocks. The
 * first test drives the utility functions against property maps that note writes, so both the set
 * and the order of writes per strip type are pinned. The next two put real scope objects behind
 * the channel controls and the global setup view. The last two cover the geometry of the outlines
 * and the selection rules of the preset scope list. Within a test the steps build on one another:
 * later expectations rely on the flags, routing and scroll position left by earlier ones.
 */
#include "core/console/IBusChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IChannel.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"
#include "core/io/ISenderSocket.h"
#include "core/processing/IOutput.h"
#include "core/io/IReceiverSocket.h"
#include "core/session/IChannelLoadScope.h"
#include "tests/support/RecordingChannelLoadScope.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingGlobalScope.h"
#include "tests/ui/views/PreferenceViewsFixture.h"
#include "ui/copy/ChannelCopyScope.h"
#include "ui/copy/ChannelCopyScopeModel.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocketProxy.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/scopes/ChannelScope.h"
#include "ui/scopes/GlobalScope.h"
#include "ui/scopes/GlobalScopeFactory.h"
#include "ui/scopes/ISocketProperitesScope.h"
#include "ui/strip/Channel.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kestrune::UI::ChannelCopyScope;
using T = KestruneTypes::StripType;

// Used to seed and reset the property maps, so a safe missing here would be neither created nor
// cleared by NotedSafes. The order has no effect on any expectation, unlike that of CommonSafes.
const QStringList EverySafe = {
    "channelStereoSafeEnabled", "inputRouteSafeEnabled", "busModeSafeEnabled", "controlGroupMembersSafeEnabled",
    "channelNameSafeEnabled", "filtersSafeEnabled", "trimSafeEnabled", "delaySafeEnabled",
    "balanceAndWidthSafeEnabled", "valvoraSafeEnabled", "preInsertSafeEnabled", "equaliserSafeEnabled",
    "multiDynamicsSafeEnabled", "keyedDynamicsSafeEnabled", "postInsertSafeEnabled", "auxSendsSafeEnabled",
    "groupAssignsSafeEnabled", "directOutsSafeEnabled", "muteSafeEnabled", "faderSafeEnabled", "panSafeEnabled"};

// The safes shared by the strip types from input to matrix, in the order in which they are
// expected to be written. The sequence is compared exactly: moving postInsertSafeEnabled behind
// equaliserSafeEnabled, as it stands in EverySafe, would fail those cases.
const QStringList CommonSafes = {
    "channelNameSafeEnabled", "filtersSafeEnabled", "trimSafeEnabled", "delaySafeEnabled", "valvoraSafeEnabled",
    "preInsertSafeEnabled", "postInsertSafeEnabled", "equaliserSafeEnabled", "multiDynamicsSafeEnabled",
    "keyedDynamicsSafeEnabled", "faderSafeEnabled", "muteSafeEnabled", "directOutsSafeEnabled"};

// GoogleTest builds a new fixture object for each test, so routing and session entries set up
// through its members start afresh every time.
class SafeViewsTest : public PreferenceViewsFixture
{
protected:
    // Reads the QML property by name. A block without such a property gives an invalid QVariant,
    // which also reads false, so a false result alone does not prove that the property exists.
    static bool locked(QQuickItem* block) { return block->property("locked").toBool(); }
    // Looks the label up inside the given block, since the same object name occurs in every block
    // that is asked for its text.
    static QString blockText(QQuickItem* block) { return textOf(ProgramViewScene::item(block, "safeBlockText")); }
};

// A safe object whose writes from QML are noted in order.
struct NotedSafes
{
    // Seeds the flags as false and then listens. QQmlPropertyMap emits valueChanged for writes
    // from QML but not for insert() from C++, so neither this seeding nor later inserts by a test
    // end up in the written list.
    NotedSafes()
    {
        for (const QString& name : EverySafe)
            safes.insert(name, false);
        socket.insert(QStringLiteral("enabled"), false);
        receiver.insert(QStringLiteral("isRouted"), false);
        // The key itself is noted for a safe, whereas any write to the socket map is noted as the
        // word "socket". One list for both maps keeps their relative order. The receiver is not
        // connected, so a write to it would leave no trace.
        QObject::connect(&safes, &QQmlPropertyMap::valueChanged, [this](const QString& key) { written << key; });
        QObject::connect(&socket, &QQmlPropertyMap::valueChanged, [this](const QString&) { written << "socket"; });
    }

    // Sets the 21 safe flags only. The socket and receiver maps keep their values, which the
    // checks on the socket scope below depend on.
    void setAll(bool on)
    {
        for (const QString& name : EverySafe)
            safes.insert(name, on);
    }

    QQmlPropertyMap safes;
    QQmlPropertyMap socket;
    QQmlPropertyMap receiver;
    // Keys in the order of the writes, repeats included. Nothing clears it, so a test that
    // compares the whole list needs a fresh object.
    QStringList written;
};

TEST_F(SafeViewsTest, SafeUtilWritesEachStripTypesSafesInOrder)
{
    // The utility is known only by its id inside QML, so an item with an object name forwards
    // calls to it. Untyped QML functions take and return QVariant, which is why each invokeMethod
    // call below wraps its arguments as QVariant; other argument types would not match the
    // signature and nothing would be called.
    auto scene = sceneWith("ChannelSafeUtil { id: util }\n"
                           "Item {\n"
                           "    objectName: \"probe\"\n"
                           "    function enable(s, p, r, t, on) { util.enableAllSafes(s, p, r, t, on) }\n"
                           "    function all(s, p, r, t) { return util.allSafesEnabled(s, p, r, t) }\n"
                           "    function any(s, p) { return util.oneOrMoreSafesEnabled(s, p) }\n"
                           "}");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* probe = scene->item("probe");
    // Taking the parameter as QObject* makes the variant hold that base pointer type, whichever
    // map is passed.
    auto obj = [](QObject* o) { return QVariant::fromValue(o); };

    struct Case
    {
        // Kept as a plain int, so it can be both printed in the trace and handed to QML as a
        // number.
        int type;
        bool routed;
        QStringList order;
    };
    // Expected writes per strip type. A routed input gives 20 entries: four leading ones including
    // the socket, the 13 common safes and three trailing ones. Unrouted, the socket drops out and
    // 19 remain. StripTypeAll gives 22, all 21 safes plus the socket, even though its receiver is
    // not routed. The solo strip writes nothing.
    const Case cases[] = {
        {T::StripTypeInput, true,
         QStringList{"channelStereoSafeEnabled", "inputRouteSafeEnabled", "socket", "balanceAndWidthSafeEnabled"}
             + CommonSafes + QStringList{"auxSendsSafeEnabled", "panSafeEnabled", "groupAssignsSafeEnabled"}},
        {T::StripTypeInput, false,
         QStringList{"channelStereoSafeEnabled", "inputRouteSafeEnabled", "balanceAndWidthSafeEnabled"} + CommonSafes
             + QStringList{"auxSendsSafeEnabled", "panSafeEnabled", "groupAssignsSafeEnabled"}},
        {T::StripTypeAux, false, QStringList{"channelStereoSafeEnabled"} + CommonSafes + QStringList{"busModeSafeEnabled"}},
        {T::StripTypeGroup, false,
         QStringList{"channelStereoSafeEnabled"} + CommonSafes
             + QStringList{"busModeSafeEnabled", "groupAssignsSafeEnabled"}},
        {T::StripTypeMaster, false, QStringList{"channelStereoSafeEnabled"} + CommonSafes},
        {T::StripTypeMatrix, false, CommonSafes},
        {T::StripTypeControlGroup, false,
         {"controlGroupMembersSafeEnabled", "channelNameSafeEnabled", "faderSafeEnabled", "muteSafeEnabled"}},
        {T::StripTypeAll, false,
         CommonSafes
             + QStringList{"channelStereoSafeEnabled", "busModeSafeEnabled", "groupAssignsSafeEnabled",
                           "inputRouteSafeEnabled", "controlGroupMembersSafeEnabled", "socket", "auxSendsSafeEnabled",
                           "panSafeEnabled", "balanceAndWidthSafeEnabled"}},
        {T::StripTypeSolo, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.routed ? " routed" : ""));
        // A new object for each case starts with all flags off and an empty list, so nothing
        // written for one strip type can satisfy the next.
        NotedSafes noted;
        // Must be set before the call, as the routed state decides whether an input's socket scope
        // is written.
        noted.receiver.insert(QStringLiteral("isRouted"), c.routed);
        QMetaObject::invokeMethod(probe, "enable", Q_ARG(QVariant, obj(&noted.safes)), Q_ARG(QVariant, obj(&noted.socket)),
                                  Q_ARG(QVariant, obj(&noted.receiver)), Q_ARG(QVariant, c.type),
                                  Q_ARG(QVariant, true));
        EXPECT_EQ(noted.written, c.order);
        QVariant all;
        QMetaObject::invokeMethod(probe, "all", Q_RETURN_ARG(QVariant, all), Q_ARG(QVariant, obj(&noted.safes)),
                                  Q_ARG(QVariant, obj(&noted.socket)), Q_ARG(QVariant, obj(&noted.receiver)),
                                  Q_ARG(QVariant, c.type));
        // Reading back through the second function ties the two together: the flags written for a
        // type must be enough for that type to count as fully enabled. A solo strip has no safes
        // to enable and reads false rather than true by default.
        EXPECT_EQ(all.toBool(), c.type != T::StripTypeSolo) << "what it enables makes all safes read on";
    }

    // The socket scope counts for an input only while its receiver is routed.
    NotedSafes noted;
    // Starts with all safes on but the socket off and the receiver unrouted. An input therefore
    // reads fully enabled at first, loses that when the receiver becomes routed, and regains it
    // once the socket is enabled.
    noted.setAll(true);
    // Captures by reference, so each call judges the flags as they stand at that moment.
    auto allOf = [&](int type) {
        QVariant all;
        QMetaObject::invokeMethod(probe, "all", Q_RETURN_ARG(QVariant, all), Q_ARG(QVariant, obj(&noted.safes)),
                                  Q_ARG(QVariant, obj(&noted.socket)), Q_ARG(QVariant, obj(&noted.receiver)),
                                  Q_ARG(QVariant, type));
        return all.toBool();
    };
    EXPECT_TRUE(allOf(T::StripTypeInput));
    noted.receiver.insert(QStringLiteral("isRouted"), true);
    EXPECT_FALSE(allOf(T::StripTypeInput));
    noted.socket.insert(QStringLiteral("enabled"), true);
    EXPECT_TRUE(allOf(T::StripTypeInput));
    // A matrix does without the stereo safe, a control group needs only its four.
    noted.safes.insert(QStringLiteral("channelStereoSafeEnabled"), false);
    EXPECT_TRUE(allOf(T::StripTypeMatrix));
    EXPECT_FALSE(allOf(T::StripTypeAux));
    // The receiver stays routed and the socket enabled from the steps above. The four names that
    // follow are thus the only safes on, which is enough for a control group but not for
    // StripTypeAll.
    noted.setAll(false);
    for (const char* name : {"controlGroupMembersSafeEnabled", "channelNameSafeEnabled", "faderSafeEnabled",
                             "muteSafeEnabled"})
        noted.safes.insert(QString::fromLatin1(name), true);
    EXPECT_TRUE(allOf(T::StripTypeControlGroup));
    EXPECT_FALSE(allOf(T::StripTypeAll));

    // Any one safe, or the socket scope alone, counts as some.
    auto anyOf = [&] {
        QVariant any;
        QMetaObject::invokeMethod(probe, "any", Q_RETURN_ARG(QVariant, any), Q_ARG(QVariant, obj(&noted.safes)),
                                  Q_ARG(QVariant, obj(&noted.socket)));
        return any.toBool();
    };
    EXPECT_TRUE(anyOf());
    // With the safes cleared, the socket enabled earlier is the only flag left on. Turning it off
    // next gives the one state that reads false, and a single safe then brings the result back to
    // true.
    noted.setAll(false);
    EXPECT_TRUE(anyOf());
    noted.socket.insert(QStringLiteral("enabled"), false);
    EXPECT_FALSE(anyOf());
    noted.safes.insert(QStringLiteral("panSafeEnabled"), true);
    EXPECT_TRUE(anyOf());
}

TEST_F(SafeViewsTest, SafeControlsToggleAChannelsSafes)
{
    auto scene = sceneWith(R"(
        SafeControls {
            objectName: "controls"
            x: 100
            width: 1100; height: 600
            socketProperties: channels.at(0).socketPropertiesScope
            inputReceiverObject: channels.at(0).inputSockets
            channelType: Kestrune.StripTypeInput
        }
    )");
    ASSERT_TRUE(scene->isReady());
    // The safes of an input channel over a recording core scope with its stored flags.
    RecordingChannelLoadScope coreSafes(KestruneCore::ScopeChannelType::Input);
    UserInterface::ChannelScope inputSafes(&coreSafes);
    UserInterface::ChannelScope* safes = &inputSafes;
    QQuickItem* controls = scene->item("controls");
    // Assigned from C++ because the scope object is created after the scene. The cast to QObject*
    // stores the pointer in the form a QML object property accepts.
    controls->setProperty("safeObject", QVariant::fromValue<QObject*>(safes));
    QQuickItem* name = scene->item("channelNameSafeBlock");
    QQuickItem* socket = scene->item("socketSafeBlock");

    // Unrouted, the socket block names the scope and takes no taps.
    EXPECT_EQ(blockText(socket), QStringLiteral("Socket Properties"));
    EXPECT_FALSE(enabledOf(socket));

    tap(*scene, name);
    EXPECT_TRUE(safes->channelNameSafeEnabled());
    EXPECT_TRUE(locked(name));
    EXPECT_TRUE(ProgramViewScene::item(name, "safeBlockPadlock")->isVisible());
    EXPECT_EQ(ProgramViewScene::item(name, "safeBlockFill")->property("color").value<QColor>(),
              ConsoleColors::instance()->safe());
    // Switching the flag off from C++ rather than by a second tap shows that the block follows the
    // scope object and does not keep a state of its own.
    safes->enableChannelNameSafe(false);
    EXPECT_FALSE(locked(name));
    EXPECT_FALSE(ProgramViewScene::item(name, "safeBlockPadlock")->isVisible());

    // Blocks of other strip types are dimmed.
    EXPECT_FALSE(enabledOf(scene->item("busModeSafeBlock")));
    EXPECT_FALSE(enabledOf(scene->item("controlGroupMembersSafeBlock")));
    EXPECT_TRUE(enabledOf(scene->item("auxSendsSafeBlock")));

    // Routed, it names the sender and can be tapped.
    firstInputLeft()->setAudioSource(busSender());
    // The expected text is built from the name and number the sender reports, so it does not
    // depend on how the fixture names its buses.
    UserInterface::SenderSocketProxy* sender = channel(0)->inputSockets()->leftSocket()->senderSocket();
    EXPECT_EQ(blockText(socket),
              QStringLiteral("%1 %2\nSocket Properties").arg(sender->name()).arg(sender->number()));
    EXPECT_TRUE(enabledOf(socket));
    tap(*scene, socket);
    EXPECT_TRUE(channel(0)->socketPropertiesScope()->enabled());

    // All at once, and read back.
    EXPECT_FALSE(controls->property("allSafesEnabled").toBool());
    QMetaObject::invokeMethod(controls, "enableAllSafes", Q_ARG(QVariant, true));
    EXPECT_TRUE(controls->property("allSafesEnabled").toBool());
    EXPECT_TRUE(safes->panSafeEnabled());
    EXPECT_TRUE(locked(scene->item("preInsertSafeBlock")));
    QMetaObject::invokeMethod(controls, "enableAllSafes", Q_ARG(QVariant, false));
    EXPECT_FALSE(controls->property("allSafesEnabled").toBool());
    EXPECT_FALSE(safes->faderSafeEnabled());
    // The socket scope was switched on by a tap and again by the call for all, so its being off
    // here shows that disabling reaches the socket as well as the channel safes.
    EXPECT_FALSE(channel(0)->socketPropertiesScope()->enabled());

    // A control group offers only its own blocks; an insert is shown locked only while enabled.
    controls->setProperty("channelType", T::StripTypeControlGroup);
    safes->enablePreInsertSafe(true);
    EXPECT_FALSE(locked(scene->item("preInsertSafeBlock")));
    for (const char* blockName : {"controlGroupMembersSafeBlock", "channelNameSafeBlock", "muteSafeBlock",
                                  "faderSafeBlock"})
        EXPECT_TRUE(enabledOf(scene->item(blockName))) << blockName;
    for (const char* blockName : {"filtersSafeBlock", "trimSafeBlock", "equaliserSafeBlock", "panSafeBlock",
                                  "stereoSafeBlock"})
        EXPECT_FALSE(enabledOf(scene->item(blockName))) << blockName;
}

TEST_F(SafeViewsTest, GlobalScopeSetupEnablesAndDisablesEverything)
{
    RecordingGlobalScope core;
    UserInterface::GlobalScopeFactory factory(channelScopes);
    UserInterface::GlobalScope* global = factory.createGlobalScope(&core, &listOwner);
    // The session entry goes in before the view is loaded, so the view finds this scope while its
    // bindings are first evaluated.
    uiSession.insert(QStringLiteral("globalScope"), QVariant::fromValue<QObject*>(global));
    auto scene = showView("GlobalScopeSetupView.qml", shownView());
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(scene->root()->property("title").toString(), QStringLiteral("Global Scope Setup"));
    QObject* action = scene->object("enableAllAction");
    QQuickItem* safeControls = scene->item("globalSafeControls");

    // The flags do not share one polarity. With everything enabled, effects, graphic EQ, matrix
    // and socket scopes read true, while control group names, crossfades and the automixer read
    // false. A new flag must be added here with the matching sign.
    auto everythingSafe = [&](bool on) {
        EXPECT_EQ(safeControls->property("allSafesEnabled").toBool(), on);
        EXPECT_EQ(global->effectsScopeEnabled(), on);
        EXPECT_EQ(global->graphicEqScopeEnabled(), on);
        EXPECT_EQ(global->matrixScopeEnabled(), on);
        EXPECT_EQ(global->controlGroupNameEnabled(), !on);
        EXPECT_EQ(global->crossfadesEnabled(), !on);
        EXPECT_EQ(global->automixerScopeEnabled(), !on);
        EXPECT_EQ(global->socketPropertiesScope()->enabled(), on);
    };

    // The starting state is not assumed. If everything is already enabled, one trigger brings the
    // view to the off state, so the sequence below begins at the same point either way.
    const bool startedAll = scene->root()->property("allScopesEnabled").toBool();
    EXPECT_EQ(action->property("text").toString(), startedAll ? QStringLiteral("Enable All") : QStringLiteral("Disable All"));
    if (startedAll)
        QMetaObject::invokeMethod(action, "trigger");
    ASSERT_FALSE(scene->root()->property("allScopesEnabled").toBool());
    // The text and padlock follow the current state: "Disable All" with an open padlock while not
    // everything is enabled, "Enable All" with a closed one while everything is. The trigger then
    // switches to the opposite state.
    EXPECT_EQ(action->property("text").toString(), QStringLiteral("Disable All"));
    EXPECT_TRUE(action->property("iconSource").toString().endsWith(QStringLiteral("img/common/padlock-open")));

    QMetaObject::invokeMethod(action, "trigger");
    everythingSafe(true);
    EXPECT_TRUE(scene->root()->property("allScopesEnabled").toBool());
    EXPECT_EQ(action->property("text").toString(), QStringLiteral("Enable All"));
    EXPECT_TRUE(action->property("iconSource").toString().endsWith(QStringLiteral("img/common/padlock-closed")));
    QMetaObject::invokeMethod(action, "trigger");
    everythingSafe(false);
    EXPECT_EQ(action->property("text").toString(), QStringLiteral("Disable All"));

    // The console-wide blocks: the automixer and crossfades read locked while off.
    QQuickItem* automixer = scene->item("automixerScopeBlock");
    QQuickItem* effects = scene->item("effectsScopeBlock");
    EXPECT_FALSE(locked(automixer));
    EXPECT_FALSE(locked(effects));
    scene->click(automixer);
    EXPECT_FALSE(global->automixerScopeEnabled());
    EXPECT_TRUE(locked(automixer));
    scene->click(effects);
    EXPECT_TRUE(global->effectsScopeEnabled());
    EXPECT_TRUE(locked(effects));
    // These blocks show their locked state by a grey fill without a padlock, unlike the channel
    // safe blocks, which take the safe colour and show one.
    EXPECT_EQ(ProgramViewScene::item(effects, "safeBlockFill")->property("color").value<QColor>(),
              ConsoleColors::instance()->mediumGrey());
    EXPECT_FALSE(ProgramViewScene::item(effects, "safeBlockPadlock")->isVisible());

    // The separate control-group name block stands for the negated flag.
    QQuickItem* cgName = scene->item("cgNameSafeBlock");
    EXPECT_TRUE(cgName->isVisible());
    EXPECT_EQ(locked(cgName), !global->controlGroupNameEnabled());
    // Checked against the value found rather than a fixed one. After the last disabling the flag
    // is true and the block unlocked; the click makes the flag false and the block locked, so the
    // new lock state equals the old flag.
    const bool before = global->controlGroupNameEnabled();
    scene->click(cgName);
    EXPECT_EQ(global->controlGroupNameEnabled(), !before);
    EXPECT_EQ(locked(cgName), before);

    // Without a receiver the socket block names the global scope.
    EXPECT_EQ(blockText(scene->item("socketSafeBlock")), QStringLiteral("Input Socket Properties"));
}

TEST_F(SafeViewsTest, SafeOutlinesFrameEachRunOfSafeBlocks)
{
    // Blocks of height 50 with a spacing of 4 start every 54 units, at 0, 54, 108 and 162. The
    // expected frames below follow from these numbers.
    auto scene = sceneWith(R"(
        SafeOutlines {
            objectName: "outlines"
            width: 100; height: 400
            blockHeight: 50; blockSpacing: 4
            outlineFirst: true; outlineSecond: true; outlineThird: false; outlineFourth: true
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* outlines = scene->item("outlines");
    // Collects the position and height of the frames afresh on each call. Sorting by y makes the
    // comparison independent of the order in which the items are found.
    auto frames = [outlines] {
        QList<QQuickItem*> found = ControlScene::itemsNamed(outlines, QStringLiteral("safeOutline"));
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        QList<QPair<double, double>> spans;
        for (QQuickItem* frame : found)
            spans << qMakePair(frame->y(), frame->height());
        return spans;
    };
    // The first two blocks form one run of 50 + 4 + 50 = 104. The third is off, so the fourth gets
    // a frame of its own at 3 * 54 = 162.
    EXPECT_EQ(frames(), (QList<QPair<double, double>>{{0, 104}, {162, 50}}));
    // Filling the gap merges both runs into one frame over all four blocks: 4 * 50 + 3 * 4 = 212.
    outlines->setProperty("outlineThird", true);
    EXPECT_EQ(frames(), (QList<QPair<double, double>>{{0, 212}}));
    outlines->setProperty("outlineFirst", false);
    outlines->setProperty("outlineFourth", false);
    // With both ends off, the run of the second and third blocks starts at 54 and is again 104
    // high, so the frame moves as well as shrinks.
    EXPECT_EQ(frames(), (QList<QPair<double, double>>{{54, 104}}));
    outlines->setProperty("outlineSecond", false);
    outlines->setProperty("outlineThird", false);
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(SafeViewsTest, PresetScopesColumnHidesExcludedItemsAndKeepsAllOff)
{
    // Bus mode is both allowed and excluded, which tests that exclusion wins. Pan is in neither
    // list, so it serves as the disabled item at the end.
    auto scene = sceneWith(R"(
        ChannelCopyScopeModel {
            id: scopes
            allowedScopes: [ChannelCopyScope.ChannelName, ChannelCopyScope.ChannelStereoAndAmm,
                            ChannelCopyScope.ChannelBusMode, ChannelCopyScope.ChannelMute, ChannelCopyScope.ChannelGain,
                            ChannelCopyScope.InputTrimAndPolarity, ChannelCopyScope.InputDelay, ChannelCopyScope.Filters,
                            ChannelCopyScope.Valvora, ChannelCopyScope.Equaliser, ChannelCopyScope.Dynamics1,
                            ChannelCopyScope.Dynamics2]
            excludedScopes: [ChannelCopyScope.ChannelBusMode]
        }
        PresetScopesColumn {
            objectName: "column"
            height: 780
            showAllScopesButton: true
            scopeModel: scopes
        }
    )",
                           QSize(400, 800));
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(textOf(scene->item("recallScopeLabel")), QStringLiteral("Recall\nScope"));
    // The hidden item is the list's last: scroll there first; the top fade comes in.
    QQuickItem* list = scene->item("scopeList");
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    EXPECT_FALSE(list->property("atYBeginning").toBool());
    // Polls for up to two seconds, because the opacity may need time to reach its final value
    // after the scroll.
    QTRY_COMPARE_WITH_TIMEOUT(scene->item("scopeListTopFade")->opacity(), 1.0, 2000);
    // Gathered after scrolling, since item views create delegates only around the visible part.
    // Items are told apart by their text because they share one object name.
    QList<QQuickItem*> items = ControlScene::itemsNamed(list, QStringLiteral("scopeItem"));
    QQuickItem* busMode = nullptr;
    QQuickItem* mute = nullptr;
    QQuickItem* pan = nullptr;
    for (QQuickItem* item : items) {
        const QString name = textOf(ProgramViewScene::item(item, "scopeItemText"));
        if (name == QStringLiteral("Bus Mode"))
            busMode = item;
        else if (name == QStringLiteral("Mute"))
            mute = item;
        else if (name == QStringLiteral("Pan"))
            pan = item;
    }
    // Both pointers are used below without further checks, so the test must stop here if either is
    // missing. Pan is left out because it may not be present at this scroll position.
    ASSERT_TRUE(busMode && mute) << items.size();
    // Height and visibility are checked separately, as an item that is merely invisible could
    // still leave an empty gap in the list.
    EXPECT_EQ(busMode->height(), 0);
    EXPECT_FALSE(busMode->isVisible());

    // Every offered item starts selected, yet "All" stays off: the hidden item reads unselected.
    QQuickItem* all = scene->item("allScopesButton");
    auto colorOf = [](QQuickItem* item) { return item->property("color").value<QColor>(); };
    EXPECT_EQ(colorOf(mute), ConsoleColors::instance()->presetItem());
    EXPECT_EQ(colorOf(all), ConsoleColors::instance()->darkGrey());
    // The button acts on whether anything is selected, not on its own colour. The first tap finds
    // selected items and clears them; the second finds none and selects the offered ones, while
    // the button itself stays dark because of the hidden item.
    tap(*scene, ProgramViewScene::item(all, "allScopesArea"));
    EXPECT_EQ(colorOf(mute), ConsoleColors::instance()->darkGrey()) << "something selected: all are cleared";
    tap(*scene, ProgramViewScene::item(all, "allScopesArea"));
    EXPECT_EQ(colorOf(mute), ConsoleColors::instance()->presetItem());
    EXPECT_EQ(colorOf(all), ConsoleColors::instance()->darkGrey());
    tap(*scene, mute);
    EXPECT_EQ(colorOf(mute), ConsoleColors::instance()->darkGrey());

    // A disabled item shows so and takes no taps.
    if (pan && pan->isVisible()) {
        tap(*scene, pan);
        EXPECT_EQ(colorOf(pan), ConsoleColors::instance()->darkGrey());
        EXPECT_EQ(ProgramViewScene::item(pan, "scopeItemText")->property("color").value<QColor>(),
                  ConsoleColors::instance()->lightGrey());
    }
}

} // namespace
