/*
 * Loads the channel view over the fixture's console and checks how its layers of banks, spill
 * strips, surface controls and side rotaries follow the session, the console and each other. A
 * test fills the bank list, shows the view, drives it through properties, QML signals and session
 * setters, and reads the result back from named QML items. Banks and preferences live in the
 * fixture, while m_view points into the scene that showChannelView() returns, so the scene has to
 * be shown first and kept alive while helpers are used. The rotary tests load the rotaries alone,
 * without m_view.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/ui/FakeScreenSettings.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/ui/views/ChannelViewFixture.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/scene/enums/StripBlockType.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/ControlGroupChannel.h"
#include "ui/strip/FilteredChannelBusSends.h"
#include "ui/strip/GlobalTapTempoControl.h"
#include "ui/strip/Pan.h"

#include <QLoggingCategory>
#include <QQmlIncubationController>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using UserInterface::Channel;
using UserInterface::ChannelBank;

// Upper limit for polled waits. The waits end as soon as their condition holds, so the margin over
// the 250 ms scroll costs time just when a check fails.
constexpr int kScrollWaitMs = 2000;


// Helpers that read the view's state as plain numbers, lists and maps, so that a whole layer can
// be compared in one expectation. Those that go through m_view need showChannelView() to have run
// and its scene to be still there.
class ChannelViewTest : public ChannelViewFixture
{
protected:
    // Banks 0 to count - 1, bank n holding input channels 10n and 10n + 9 at its first and
    // last positions (the positions between show empty strips).
    void addBanks(int count)
    {
        // The numbers double as channel rows, so a strip's channel tells its bank: bank 4 holds
        // channels 40 and 49, and strip 5 of it has no channel.
        for (int number = 0; number < count; ++number) {
            ChannelBank* bank = addBank(static_cast<quint16>(number));
            bank->insertRow(0, channel(number * 10));
            bank->insertRow(9, channel(number * 10 + 9));
        }
    }

    using ChannelViewScene = std::unique_ptr<ProgramViewScene>;

    // Loads the view for a number of screens and remembers its root in m_view. The caller owns the
    // scene and has to hold on to it, as m_view does not keep the root alive.
    ChannelViewScene showChannelView(int screens, int height = 600)
    {
        // Set before the view is loaded, so that its first layout already counts this many
        // screens.
        numberOfScreens = screens;
        ChannelViewScene scene = showView("ChannelView.qml", {{"height", height}});
        if (scene->root())
            m_view = scene->root();
        return scene;
    }

    QObject* window(ProgramViewScene& scene) { return scene.engine().window(); }
    QObject* channelContent(ProgramViewScene& scene)
    {
        return window(scene)->property("channelContent").value<QObject*>();
    }

    // Layers count from 0 here, whereas the badge on the screen counts from 1.
    int layer() const { return m_view->property("currentLayerIndex").toInt(); }
    void setLayer(int index) { m_view->setProperty("currentLayerIndex", index); }
    // First and last bank row the view keeps showing, both included. They are positions in the
    // bank list and not bank numbers, and they span two layers during a scroll.
    QPair<int, int> visibleRows() const
    {
        return {m_view->property("minVisibleIndex").toInt(), m_view->property("maxVisibleIndex").toInt()};
    }
    // Scroll offset of the grid. A layer is one view height, so with the default height of 600
    // layer 2 sits at 1200.
    double gridY(ProgramViewScene& scene) { return scene.item("bankGrid")->property("contentY").toDouble(); }
    bool scrolling(ProgramViewScene& scene) { return scene.object("layerScroll")->property("running").toBool(); }

    // The bank rows drawn now, as their bank numbers by screen.
    QMap<int, int> shownBanks() const
    {
        // Keyed by screen, so of two visible rows on one screen only the later one stays in the
        // map. Compare it while the grid is at rest, when one layer is shown.
        QMap<int, int> shown;
        for (QQuickItem* row : named(m_view, "bankRow")) {
            if (row->isVisible())
                shown.insert(row->property("screen").toInt(),
                             row->property("bankObject").value<ChannelBank*>()->bankNumber());
        }
        return shown;
    }

    // Looks a row up by bank number, whether or not it is visible. A missing row is recorded as a
    // failure here, which tells it apart from a row that exists but has no strips yet.
    QQuickItem* bankRow(int bankNumber) const
    {
        for (QQuickItem* row : named(m_view, "bankRow")) {
            if (row->property("bankObject").value<ChannelBank*>()->bankNumber() == bankNumber)
                return row;
        }
        ADD_FAILURE() << "no row of bank " << bankNumber;
        return nullptr;
    }

    // Whether each strip holds its surface controls, in the order the strips were found. Two
    // strips at the same surface place must not both be true, which is what the spill tests check.
    static QList<bool> bound(const QList<QQuickItem*>& strips)
    {
        QList<bool> result;
        for (QQuickItem* strip : strips)
            result << strip->property("bindingsActive").toBool();
        return result;
    }
    // The surface section of each strip. For strips in the view it equals the screen they are
    // drawn on, counted from 0 at the left.
    static QList<int> sections(const QList<QQuickItem*>& strips)
    {
        QList<int> result;
        for (QQuickItem* strip : strips)
            result << strip->property("sectionIndex").toInt();
        return result;
    }
    // The place of each strip within its screen, 0 to 9.
    static QList<int> stripIndexes(const QList<QQuickItem*>& strips)
    {
        QList<int> result;
        for (QQuickItem* strip : strips)
            result << strip->property("stripIndex").toInt();
        return result;
    }
    QList<QQuickItem*> stripsOfBank(int bankNumber) const { return named(bankRow(bankNumber), "bankStrip"); }

    // Builds the expected list for a run of equal values. Lists can be added, so six bound strips
    // followed by four unbound ones read as repeated(true, 6) + repeated(false, 4).
    template <typename T>
    static QList<T> repeated(T value, int count)
    {
        QList<T> list;
        for (int i = 0; i < count; ++i)
            list << value;
        return list;
    }

    // Root of the scene shown last, owned by that scene. It stays null in tests that load
    // something other than the channel view.
    QQuickItem* m_view = nullptr;
};

TEST_F(ChannelViewTest, ALayerHoldsOneBankAScreenAndTheMasterBankTakesTheLastScreen)
{
    addBanks(6);
    // What layer 1 has to show. A layer holds the screens less one for a master bank, and its
    // first row is the layer times that number: three screens with a master bank give 3 - 1 = 2
    // banks, so layer 1 starts at row 2 and ends at row 3.
    struct Row
    {
        int screens;
        bool master;
        QMap<int, int> layerOne;
        QPair<int, int> rows;
        int badges;
    };
    const Row table[] = {
        // M60 with a master bank: bank rows 2 and 3 beside the master bank.
        {3, true, {{0, 2}, {1, 3}}, {2, 3}, 2},
        // M60 without: rows 3, 4 and 5.
        {3, false, {{0, 3}, {1, 4}, {2, 5}}, {3, 5}, 3},
        // M40 with a master bank: one bank a layer.
        {2, true, {{0, 1}}, {1, 1}, 1},
        {2, false, {{0, 2}, {1, 3}}, {2, 3}, 2},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(QStringLiteral("%1 screens, master bank %2").arg(row.screens).arg(row.master).toStdString());
        viewConsole->setMasterBank(nullptr);
        ChannelBank* master = nullptr;
        if (row.master) {
            // Bank 9 fills its first three positions, so master strip 1 has channel 51 and strip 5
            // has none. As the master bank it takes no row in the layers.
            master = addBankWith(9, {50, 51, 52});
            viewConsole->setMasterBank(master);
        }
        auto scene = showChannelView(row.screens);
        ASSERT_TRUE(scene->isReady());
        EXPECT_EQ(shownBanks().size(), row.screens - (row.master ? 1 : 0)) << "layer 0";
        setLayer(1);
        EXPECT_EQ(shownBanks(), row.layerOne);
        EXPECT_EQ(visibleRows(), row.rows);
        EXPECT_DOUBLE_EQ(gridY(*scene), 600.0) << "the grid sits on the layer's first row";

        // The strips of the layer bind their screen's section; the others do not bind.
        for (auto it = row.layerOne.cbegin(); it != row.layerOne.cend(); ++it) {
            const QList<QQuickItem*> strips = stripsOfBank(it.value());
            ASSERT_EQ(strips.size(), 10);
            EXPECT_EQ(bound(strips), repeated(true, 10));
            EXPECT_EQ(sections(strips), repeated(it.key(), 10));
            EXPECT_EQ(bankRow(it.value())->x(), it.key() * 1280.0);
        }
        // Bank 0 belongs to layer 0. Its strips were made when the view opened and still exist,
        // but they have given up their controls to the layer now shown.
        EXPECT_EQ(bound(stripsOfBank(0)), repeated(false, 10));

        QQuickItem* masterRow = scene->item("masterBankRow");
        EXPECT_EQ(masterRow->isVisible(), row.master);
        if (row.master) {
            // The master bank draws ten strips although it has three channels, and they bind to
            // the last screen's section on whatever layer the grid shows.
            const QList<QQuickItem*> masterStrips = named(masterRow, "masterStrip");
            ASSERT_EQ(masterStrips.size(), 10);
            EXPECT_EQ(masterRow->x(), (row.screens - 1) * 1280.0);
            EXPECT_EQ(sections(masterStrips), repeated(row.screens - 1, 10));
            EXPECT_EQ(bound(masterStrips), repeated(true, 10));
            EXPECT_EQ(masterStrips[1]->property("channel").value<Channel*>(), channel(51));
            EXPECT_EQ(masterStrips[5]->property("channel").value<Channel*>(), nullptr);
            // A control inside a strip must carry the same surface address as the strip: the last
            // section and place 1. A wrong section here would put the mute of channel 51 on
            // another screen's button.
            QObject* mute = masterStrips[1]->findChild<QObject*>(QStringLiteral("muteButton"));
            ASSERT_TRUE(mute);
            EXPECT_TRUE(mute->property("active").toBool());
            EXPECT_EQ(mute->property("sectionIndex").toInt(), row.screens - 1);
            EXPECT_EQ(mute->property("index").toInt(), 1);
        }

        // One badge a bank screen, with the layer counted from 1.
        const QList<QQuickItem*> badges = named(m_view, "layerBadge");
        EXPECT_EQ(badges.size(), row.badges);
        EXPECT_TRUE(scene->item("layerBadges")->isVisible());
        EXPECT_EQ(textOf(ProgramViewScene::item(badges.first(), "layerNumber")), QStringLiteral("2"));
        QTRY_VERIFY_WITH_TIMEOUT(!scene->item("layerBadges")->isVisible(), kScrollWaitMs);

        // The console lets go of the master bank before the bank leaves the list. Without the
        // removal the next row of the table would start with seven banks in place of six.
        viewConsole->setMasterBank(nullptr);
        if (master)
            banks.remove(master);
    }
}

TEST_F(ChannelViewTest, ALayerChangeScrollsWhenAnimatedAndASecondQuickOneJumps)
{
    // Six banks on two screens make three layers, at grid offsets 0, 600 and 1200.
    addBanks(6);
    auto scene = showChannelView(2);
    ASSERT_TRUE(scene->isReady());

    // Without animation the grid jumps.
    setLayer(1);
    EXPECT_FALSE(scrolling(*scene));
    EXPECT_DOUBLE_EQ(gridY(*scene), 600.0);
    EXPECT_EQ(visibleRows(), qMakePair(2, 3));
    EXPECT_EQ(m_view->property("previousLayerIndex").toInt(), 0);

    viewSession.setAnimateLayerChange(true);
    // Lets more than 150 ms pass since the last change. Otherwise the next one would count as a
    // quick second change and jump, and the scroll expected below would not start.
    QTest::qWait(200);
    setLayer(2);
    EXPECT_TRUE(scrolling(*scene));
    EXPECT_EQ(scene->object("layerScroll")->property("duration").toInt(), 250);
    // Layer 1 has rows 2 and 3 and layer 2 has rows 4 and 5, so the kept range runs from 2 to 5
    // until the grid arrives and then narrows to 4 and 5.
    EXPECT_EQ(visibleRows(), qMakePair(2, 5)) << "both layers show while the grid scrolls";
    QTRY_VERIFY_WITH_TIMEOUT(!scrolling(*scene), kScrollWaitMs);
    EXPECT_DOUBLE_EQ(gridY(*scene), 1200.0);
    EXPECT_EQ(visibleRows(), qMakePair(4, 5));

    // Twice within 150 ms: the second lands at once on its layer.
    QTest::qWait(200);
    setLayer(1);
    EXPECT_TRUE(scrolling(*scene));
    // Comes right after the change to layer 1, so the running scroll is stopped and the grid is at
    // offset 0 when the call returns. The previous layer is then 1, the one last set, although the
    // grid never got there.
    setLayer(0);
    EXPECT_FALSE(scrolling(*scene));
    EXPECT_DOUBLE_EQ(gridY(*scene), 0.0);
    EXPECT_EQ(visibleRows(), qMakePair(0, 1));
    EXPECT_EQ(m_view->property("previousLayerIndex").toInt(), 1);

    // A change after 150 ms while a scroll runs scrolls again, to the new layer.
    QTest::qWait(200);
    setLayer(1);
    // 160 ms lies between the two limits: past the 150 ms in which a change jumps, and short of
    // the 250 ms a scroll takes, so the first scroll is still running when the next change comes.
    QTest::qWait(160);
    setLayer(2);
    EXPECT_TRUE(scrolling(*scene));
    QTRY_VERIFY_WITH_TIMEOUT(!scrolling(*scene), kScrollWaitMs);
    EXPECT_DOUBLE_EQ(gridY(*scene), 1200.0);
    EXPECT_EQ(visibleRows(), qMakePair(4, 5));

    // A hidden view jumps.
    QTest::qWait(200);
    // Animation is still on and the wait above rules out the quick-change jump, so being hidden is
    // the one reason left for the grid to jump.
    m_view->setVisible(false);
    setLayer(0);
    EXPECT_FALSE(scrolling(*scene));
    EXPECT_DOUBLE_EQ(gridY(*scene), 0.0);
}

// The kept rows follow the banks a layer holds also once a layer change has chosen them: a
// master bank set while the grid scrolls leaves two banks a layer. No binding of the view is
// overwritten on the way (Qt says so under "qt.qml.binding.removal").
TEST_F(ChannelViewTest, TheKeptRowsFollowTheBanksALayerHolds)
{
    addBanks(6);
    // Switched on before the view is loaded, so that a binding overwritten during loading is
    // caught as well. The rules hold for the whole process, which is why they are cleared again
    // before the log is checked.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.binding.removal.info=true"));
    LogCapture log;
    auto scene = showChannelView(3);
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(visibleRows(), qMakePair(0, 2));

    viewSession.setAnimateLayerChange(true);
    QTest::qWait(200);
    setLayer(1);
    // An assertion and not an expectation: the master bank has to arrive in the middle of the
    // scroll, or the range checked below would say nothing about it.
    ASSERT_TRUE(scrolling(*scene));
    EXPECT_EQ(visibleRows(), qMakePair(0, 5));
    ChannelBank* master = addBankWith(9, {50, 51});
    viewConsole->setMasterBank(master);
    // The range is worked out anew in the middle of the scroll. With three banks a layer, layers 0
    // and 1 span rows 0 to 5; with two they span 0 to 3, and layer 1 alone is rows 2 and 3 once
    // the scroll ends.
    EXPECT_EQ(visibleRows(), qMakePair(0, 3)) << "layers 0 and 1 of two banks each";
    QTRY_VERIFY_WITH_TIMEOUT(!scrolling(*scene), kScrollWaitMs);
    EXPECT_EQ(visibleRows(), qMakePair(2, 3));
    QLoggingCategory::setFilterRules(QString());
    EXPECT_TRUE(log.messages().filter(QStringLiteral("Overwriting binding")).isEmpty())
        << log.messages().join(QLatin1Char('\n')).toStdString();

    viewConsole->setMasterBank(nullptr);
    banks.remove(master);
}

TEST_F(ChannelViewTest, ALayerMakesItsStripsWhenFirstShownAndKeepsThem)
{
    addBanks(8);
    auto scene = showChannelView(2);
    ASSERT_TRUE(scene->isReady());
    // Number of strips made so far for each bank, by bank number. The bank rows themselves exist
    // from the start, so a layer not shown yet counts 0 without a failure from bankRow().
    auto stripCounts = [this] {
        QList<int> counts;
        for (int bank = 0; bank < 8; ++bank)
            counts << stripsOfBank(bank).size();
        return counts;
    };
    EXPECT_EQ(stripCounts(), (QList<int>{10, 10, 0, 0, 0, 0, 0, 0})) << "only the first layer is made";

    // A jump makes the layer it lands on, in the same call, and only that one.
    setLayer(2);
    // With two banks a layer, layer 2 is banks 4 and 5. Banks 2 and 3, which the jump passes over,
    // stay without strips.
    EXPECT_EQ(stripCounts(), (QList<int>{10, 10, 0, 0, 10, 10, 0, 0}));
    QList<QQuickItem*> strips = stripsOfBank(4);
    EXPECT_EQ(bound(strips), repeated(true, 10));
    EXPECT_EQ(sections(strips), repeated(0, 10));
    EXPECT_EQ(strips[0]->property("channel").value<Channel*>(), channel(40));
    EXPECT_EQ(strips[9]->property("channel").value<Channel*>(), channel(49));
    EXPECT_EQ(strips[5]->property("channel").value<Channel*>(), nullptr);
    EXPECT_EQ(sections(stripsOfBank(5)), repeated(1, 10));

    // A scroll makes the layer it goes to before the grid moves.
    viewSession.setAnimateLayerChange(true);
    QTest::qWait(200);
    setLayer(3);
    ASSERT_TRUE(scrolling(*scene));
    // Read while the scroll is still running, so the strips of banks 6 and 7 must be there before
    // the grid reaches them, or empty rows would scroll into sight.
    EXPECT_EQ(stripCounts(), (QList<int>{10, 10, 0, 0, 10, 10, 10, 10}));
    EXPECT_EQ(stripsOfBank(6)[0]->property("channel").value<Channel*>(), channel(60));
    QTRY_VERIFY_WITH_TIMEOUT(!scrolling(*scene), kScrollWaitMs);

    // Strips once made stay, without their surface controls while their layer is away; a
    // channel placed on a layer not yet shown appears when it is.
    QPointer<QQuickItem> kept = stripsOfBank(4)[0];
    // Bank 2 is on layer 1, which has no strips at this point. The channel must therefore come
    // from the bank when the strips are made, and not from a change signal they could have
    // received.
    banks.bankAt(2)->insertRow(3, channel(33));
    setLayer(0);
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(bound(stripsOfBank(4)), repeated(false, 10));
    // Checked straight after the call, without waiting for the grid: the surface controls belong
    // to the new layer as soon as the layer index changes.
    EXPECT_EQ(bound(stripsOfBank(0)), repeated(true, 10));
    viewSession.setAnimateLayerChange(false);
    setLayer(1);
    // Layer 1 was the last one without strips, so now all eight banks have their ten.
    EXPECT_EQ(stripCounts(), repeated(10, 8));
    EXPECT_EQ(stripsOfBank(2)[3]->property("channel").value<Channel*>(), channel(33));
    EXPECT_EQ(bound(stripsOfBank(2)), repeated(true, 10));
}

// Soloing an aux bus puts the first input's send to it on the faders wherever the bus sits,
// also on a layer whose strips have not been made yet.
TEST_F(ChannelViewTest, SoloingAnAuxOnALayerNotYetShownPutsItsSendsOnTheFaders)
{
    addBanks(2);
    Channel* bus = firstOfType(KestruneTypes::StripTypeAux);
    ASSERT_TRUE(bus);
    // addBankWith() takes rows of the channel list, so the bus found by type is turned back into
    // its row. Its bank becomes the third, which on two screens is the first bank of layer 1.
    int busRow = 0;
    while (channel(busRow) != bus)
        ++busRow;
    addBankWith(2, {busRow});
    auto scene = showChannelView(2);
    ASSERT_TRUE(scene->isReady());
    ASSERT_TRUE(stripsOfBank(2).isEmpty());
    UserInterface::FilteredChannelBusSends* sends = channels->firstInputChannel()->sends()->auxSends();
    // Finds the place of the send that feeds this bus. The view selects an aux by its index in the
    // input's list of aux sends, which need not equal the bus id.
    int match = 0;
    while (sends->sendAt(match)->busId() != bus->property("busId").toInt())
        ++match;
    viewSession.setSoloAssignsAuxesToFaders(true);
    QObject* content = channelContent(*scene);

    // The first pass solos the bus before its strips exist. The second makes them by visiting
    // layer 1 and goes back to layer 0, so that the strips are there but their layer is away.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "layer shown" : "layer not shown yet");
        if (shown) {
            setLayer(1);
            ASSERT_EQ(stripsOfBank(2).size(), 10);
            setLayer(0);
        }
        bus->setSoloEnabled(true);
        EXPECT_EQ(content->property("selectedAuxIndex").toInt(), match);
        EXPECT_EQ(content->property("selectedBlockType").toInt(), int(StripBlockType::AuxBlock));
        EXPECT_TRUE(content->property("soloAssignedAuxesToFaders").toBool());
        // Ending the solo takes the sends off the faders again, with index -1 for no aux selected,
        // and leaves the state the second pass starts from.
        bus->setSoloEnabled(false);
        EXPECT_EQ(content->property("selectedAuxIndex").toInt(), -1);
        EXPECT_EQ(content->property("selectedBlockType").toInt(), int(StripBlockType::OutputBlock));
    }
}

TEST_F(ChannelViewTest, LayerButtonsAndPositioningAtAChannelChooseTheLayer)
{
    addBanks(5);
    ChannelBank* master = addBankWith(9, {50});
    viewConsole->setMasterBank(master);
    // Listed as unassigned, so that one channel in no bank can be asked for below.
    viewConsole->unusedChannels()->appendRow(channel(51));
    auto scene = showChannelView(2);
    ASSERT_TRUE(scene->isReady());
    QMetaObject::invokeMethod(scene->object("layerUpButton"), "buttonPressed");
    EXPECT_EQ(layer(), 1);
    // Six presses from layer 1 would lead to layer 7; the layer stops at the last one.
    for (int press = 0; press < 6; ++press)
        QMetaObject::invokeMethod(scene->object("layerUpButton"), "buttonPressed");
    EXPECT_EQ(layer(), 4) << "five banks, one a layer: the last layer is 4";
    QMetaObject::invokeMethod(scene->object("layerDownButton"), "buttonPressed");
    EXPECT_EQ(layer(), 3);

    // The rows run in order and each starts from the layer the one before left. Channels 50 and 51
    // expect 2 because channel 29 took the view there, and channel 0 then shows that the view
    // still moves.
    struct Row
    {
        int channelRow;
        int layer;
    };
    // Input 29 is in bank 2; the master bank's and the unassigned channels leave the layer.
    const Row table[] = {{29, 2}, {50, 2}, {51, 2}, {0, 0}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.channelRow);
        QMetaObject::invokeMethod(m_view, "positionViewAtChannel", Q_ARG(QVariant, var(channel(row.channelRow))));
        EXPECT_EQ(layer(), row.layer);
    }

    // Clearing the master bank puts two banks on a layer; removing banks keeps the layer in range.
    setLayer(2);
    viewConsole->setMasterBank(nullptr);
    // Bank 9 is an ordinary bank again and follows banks 0 to 4 in the list. At two banks a layer,
    // layer 2 holds list positions 4 and 5, which are banks 4 and 9.
    EXPECT_EQ(shownBanks(), (QMap<int, int>{{0, 4}, {1, 9}}));
    // Removed from the end, so that position 4 still means bank 4 in the next call. Four banks are
    // left, which make two layers, and the view falls back from layer 2 to layer 1.
    banks.remove(banks.bankAt(5));
    banks.remove(banks.bankAt(4));
    EXPECT_EQ(layer(), 1);
    EXPECT_EQ(shownBanks(), (QMap<int, int>{{0, 2}, {1, 3}}));
}

TEST_F(ChannelViewTest, TheSpillSetTakesTheLastStripsOfTheLastScreen)
{
    addBanks(2);
    auto scene = showChannelView(2);
    ASSERT_TRUE(scene->isReady());
    // These channels are in neither bank, so a strip showing one of them can only belong to the
    // spill set.
    for (int row : {40, 41, 42, 43})
        viewConsole->pinnedChannels()->appendRow(channel(row));
    QQuickItem* spillSet = scene->item("spillSet");
    EXPECT_FALSE(spillSet->isVisible());

    QMetaObject::invokeMethod(scene->object("spillSetButton"), "buttonPressed");
    ASSERT_TRUE(m_view->property("spillSetShown").toBool());
    EXPECT_TRUE(spillSet->isVisible());
    EXPECT_TRUE(scene->object("spillSetLed")->property("on").toBool());
    // The set is aligned to the right edge of the last screen. Four pinned channels on ten places
    // start at 10 - 4 = 6, hence the indexes 6 to 9 below.
    EXPECT_DOUBLE_EQ(spillSet->x() + spillSet->width(), 2 * 1280.0);
    const QList<QQuickItem*> pinned = named(spillSet, "spillSetStrip");
    ASSERT_EQ(pinned.size(), 4);
    EXPECT_EQ(stripIndexes(pinned), (QList<int>{6, 7, 8, 9}));
    EXPECT_EQ(sections(pinned), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(bound(pinned), repeated(true, 4));
    EXPECT_EQ(pinned[0]->property("channel").value<Channel*>(), channel(40));
    // Bank 1 is on the last screen. Its strips 6 to 9 must let go of their controls, or two strips
    // would answer to the same fader; strips 0 to 5 keep theirs.
    EXPECT_EQ(bound(stripsOfBank(1)), repeated(true, 6) + repeated(false, 4))
        << "the last four strips of the last screen lose their controls";
    EXPECT_EQ(bound(stripsOfBank(0)), repeated(true, 10));

    QMetaObject::invokeMethod(scene->object("spillSetButton"), "buttonPressed");
    EXPECT_FALSE(spillSet->isVisible());
    EXPECT_EQ(bound(stripsOfBank(1)), repeated(true, 10));

    // Unpinning the last channel hides the spill set; with none pinned the button shows nothing.
    QMetaObject::invokeMethod(scene->object("spillSetButton"), "buttonPressed");
    // Removes the first row until none is left, with the spill set open. The view has to close the
    // set by itself, as no button is pressed in between.
    while (viewConsole->pinnedChannels()->length() > 0)
        viewConsole->pinnedChannels()->removeRow(0);
    EXPECT_FALSE(m_view->property("spillSetShown").toBool());
    QMetaObject::invokeMethod(scene->object("spillSetButton"), "buttonPressed");
    EXPECT_FALSE(m_view->property("spillSetShown").toBool());
}

TEST_F(ChannelViewTest, AControlGroupSpillCoversTheScreenItsPositionNamesAndClosesWhenEmptied)
{
    addBanks(4);
    auto* group = qobject_cast<UserInterface::ControlGroupChannel*>(firstOfType(KestruneTypes::StripTypeControlGroup));
    ASSERT_TRUE(group);
    group->spillSelection()->appendRow(channel(45));
    group->spillSelection()->appendRow(channel(46));
    auto scene = showChannelView(3);
    ASSERT_TRUE(scene->isReady());
    // The spill is opened through the window's own function, with the group to show and whether to
    // show it.
    QMetaObject::invokeMethod(window(*scene), "enableCgSpill", Q_ARG(QVariant, var(group)), Q_ARG(QVariant, true));
    QQuickItem* spill = scene->item("cgSpill");
    ASSERT_TRUE(spill->isVisible());

    // The screen is the last one less the position, and not below 0: on three screens position 1
    // gives 2 - 1 = 1, and position 7 is held at 0.
    struct Row
    {
        int position;
        int screen;
    };
    // Counted from the master screen, at most to the first screen.
    const Row table[] = {{0, 2}, {1, 1}, {2, 0}, {7, 0}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.position);
        viewSession.setControlGroupSpillPosition(row.position);
        EXPECT_DOUBLE_EQ(spill->x(), row.screen * 1280.0);
        const QList<QQuickItem*> members = named(spill, "cgSpillStrip");
        ASSERT_EQ(members.size(), 2);
        EXPECT_EQ(sections(members), (QList<int>{row.screen, row.screen}));
        // Members are counted from the left of the screen, unlike the pinned channels of the spill
        // set, which end at its right edge.
        EXPECT_EQ(stripIndexes(members), (QList<int>{0, 1}));
        EXPECT_EQ(bound(members), repeated(true, 2));
        // On layer 0 bank n sits on screen n. The covered bank loses all ten strips' controls even
        // though the spill has two members, because the spill takes the whole screen.
        for (int bank = 0; bank < 3; ++bank)
            EXPECT_EQ(bound(stripsOfBank(bank)), repeated(bank != row.screen, 10)) << "bank " << bank;
    }

    auto& stack = scene->engine().viewStack();
    // Drops the calls made so far, so that the request to close the spill is the one entry
    // expected after the last member goes.
    stack.clearCalls();
    group->spillSelection()->removeRow(0);
    EXPECT_TRUE(spill->isVisible());
    group->spillSelection()->removeRow(0);
    EXPECT_EQ(stack.calls(), QStringList{QStringLiteral("enableCgSpill(false)")});
    EXPECT_FALSE(spill->isVisible());
    // The last position tried put the spill on screen 0, so bank 0 is the one that must get its
    // controls back.
    EXPECT_EQ(bound(stripsOfBank(0)), repeated(true, 10));
}

TEST_F(ChannelViewTest, WhileTheSessionLoadsTheLayerResetsAndTheSurfaceNavigationRests)
{
    addBanks(4);
    auto scene = showChannelView(2);
    ASSERT_TRUE(scene->isReady());
    UserInterface::GlobalTapTempoControl* tapTempo = viewUiSession->globalTapTempoControl();
    ASSERT_TRUE(tapTempo);
    const char* buttons[] = {"layerUpButton", "layerDownButton", "nextSnapshotButton", "previousSnapshotButton",
                             "overviewButton", "spillSetButton"};
    // The states come in the order of the list above: layer up and down, next and previous
    // snapshot, overview, spill set. The single expectation with mixed values further down depends
    // on that order.
    auto buttonStates = [&] {
        QList<bool> states;
        for (const char* name : buttons)
            states << scene->object(name)->property("active").toBool();
        return states;
    };
    EXPECT_EQ(buttonStates(), repeated(true, 6));
    // Leaves layer 0 first, so that the reset during loading can be seen.
    setLayer(1);

    viewSession.setLoading(true);
    EXPECT_EQ(layer(), 0);
    EXPECT_DOUBLE_EQ(gridY(*scene), 0.0);
    EXPECT_EQ(buttonStates(), repeated(false, 6));
    EXPECT_FALSE(tapTempo->ledFlashingEnabled());
    viewSession.setLoading(false);
    EXPECT_EQ(buttonStates(), repeated(true, 6));
    EXPECT_TRUE(tapTempo->ledFlashingEnabled());

    // The same while the surface calibrates; a dimmed surface also frees the strips.
    QObject* surface = scene->surface();
    setLayer(1);
    surface->setProperty("isCalibrating", true);
    EXPECT_EQ(layer(), 0);
    EXPECT_EQ(buttonStates(), repeated(false, 6));
    // Each cause is taken away before the next one is set, so that the resting buttons can be put
    // down to one cause at a time.
    surface->setProperty("isCalibrating", false);
    m_view->setProperty("surfaceDimmed", true);
    EXPECT_EQ(buttonStates(), repeated(false, 6));
    EXPECT_EQ(bound(stripsOfBank(0)), repeated(false, 10));
    m_view->setProperty("surfaceDimmed", false);
    EXPECT_EQ(bound(stripsOfBank(0)), repeated(true, 10));

    // The snapshot buttons also rest while the preference disables them; the overview
    // button asks the window for the overview.
    viewSession.setDisableSnapshotButtons(true);
    EXPECT_EQ(buttonStates(), (QList<bool>{true, true, false, false, true, true}));
    // The signal is declared in QML and has no C++ member to point to, so the spy needs the string
    // form.
    QSignalSpy overview(m_view, SIGNAL(overviewRequested()));
    QMetaObject::invokeMethod(scene->object("overviewButton"), "buttonPressed");
    EXPECT_EQ(overview.count(), 1);
}

TEST_F(ChannelViewTest, StripBlockSelectionFollowsTheAutomixersAndTheAuxesOnFadersPreference)
{
    addBanks(2);
    auto scene = showChannelView(2);
    ASSERT_TRUE(scene->isReady());
    QObject* content = channelContent(*scene);
    automixer.setMixerAEnabled(true);
    content->setProperty("selectedBlockType", int(StripBlockType::AmmBlock));
    // Mixer B goes on before mixer A goes off, so there is no moment with both off. The selection
    // may fall back to the output block only when the last of the two is switched off.
    automixer.setMixerBEnabled(true);
    automixer.setMixerAEnabled(false);
    EXPECT_EQ(content->property("selectedBlockType").toInt(), int(StripBlockType::AmmBlock)) << "mixer B is still on";
    automixer.setMixerBEnabled(false);
    EXPECT_EQ(content->property("selectedBlockType").toInt(), int(StripBlockType::OutputBlock));

    content->setProperty("selectedBlockType", int(StripBlockType::AuxBlock));
    // A send is put on the strips first. Turning on the preference has to clear both the aux index
    // and the block type, since the aux selection consists of the two together.
    content->setProperty("selectedAuxIndex", 3);
    viewSession.enableAuxesToFaders(true);
    EXPECT_EQ(content->property("selectedAuxIndex").toInt(), -1);
    EXPECT_EQ(content->property("selectedBlockType").toInt(), int(StripBlockType::OutputBlock));
}

// The side rotaries act on the selected channel; each ring is lit while its target exists.
class ChannelViewRotariesTest : public ChannelViewTest
{
protected:
    // Loads the rotaries without the channel view around them. m_view stays null here, so the
    // inherited helpers that read it are of no use in these tests.
    std::unique_ptr<ControlScene> showRotaries()
    {
        return viewScene("ChannelViewRotaries { objectName: \"rotaries\" }");
    }
    static QObject* rotary(ControlScene& scene, int index)
    {
        return scene.item("rotaries")->findChild<QObject*>(QStringLiteral("sideRotary%1").arg(index));
    }
    static void turn(QObject* rotary, int steps) { QMetaObject::invokeMethod(rotary, "rotaryRotated", Q_ARG(int, steps)); }
    // A full press and release with no turn in between. The two changes are needed because a
    // property set to the value it already has does not signal.
    static void press(QObject* rotary)
    {
        rotary->setProperty("pressed", true);
        rotary->setProperty("pressed", false);
    }
    // A ring counts as lit when its colour is anything but black. This is separate from active():
    // a rotary can hold its surface control and still be dark.
    static QList<bool> lit(ControlScene& scene)
    {
        QList<bool> result;
        for (int index = 0; index < 6; ++index)
            result << (rotary(scene, index)->property("color").value<QColor>() != QColor(Qt::black));
        return result;
    }
    static QList<bool> active(ControlScene& scene)
    {
        QList<bool> result;
        for (int index = 0; index < 6; ++index)
            result << rotary(scene, index)->property("active").toBool();
        return result;
    }
};

TEST_F(ChannelViewRotariesTest, EachKindOfChannelLightsTheRotariesItHasTargetsFor)
{
    auto scene = showRotaries();
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(active(*scene), repeated(false, 6)) << "no selection";
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(rotary(*scene, index)->property("type").toInt(), 2);
        EXPECT_EQ(rotary(*scene, index)->property("index").toInt(), index);
    }

    // One set of rotaries is kept while the selection changes, so each row also checks that they
    // follow it. The last two stay dark for inputs and auxes because no aux is selected here; a
    // control group keeps five rotaries active with no ring lit.
    struct Row
    {
        KestruneTypes::StripType type;
        QList<bool> active;
        QList<bool> lit;
    };
    const Row table[] = {
        {KestruneTypes::StripTypeInput, repeated(true, 6), {true, true, true, true, false, false}},
        {KestruneTypes::StripTypeAux, repeated(true, 6), {true, true, true, true, false, false}},
        {KestruneTypes::StripTypeSolo, {false, true, true, true, true, true}, {false, true, false, false, false, false}},
        {KestruneTypes::StripTypeControlGroup, {false, true, true, true, true, true}, repeated(false, 6)},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(int(row.type));
        viewConsole->selectChannel(firstOfType(row.type));
        EXPECT_EQ(active(*scene), row.active);
        EXPECT_EQ(lit(*scene), row.lit);
    }
    viewConsole->selectChannel(channel(0));
    EXPECT_EQ(rotary(*scene, 0)->property("color").value<QColor>(), ConsoleColors::instance()->inputBlockLed());
    EXPECT_EQ(rotary(*scene, 3)->property("color").value<QColor>(), ConsoleColors::instance()->dyn2BlockLed());
    scene->item("rotaries")->setProperty("bound", false);
    EXPECT_EQ(active(*scene), repeated(false, 6)) << "the channel view is not on top";
}

TEST_F(ChannelViewRotariesTest, TurnsAndPressesReachTheSelectedChannelsBlocks)
{
    auto scene = showRotaries();
    ASSERT_TRUE(scene->isReady());
    Channel* strip = channel(0);
    viewConsole->selectChannel(strip);

    QObject* input = strip->property("input").value<QObject*>();
    turn(rotary(*scene, 0), 4);
    EXPECT_FLOAT_EQ(input->property("trim").toFloat(), 2.0f) << "no socket gain: half a dB a step of trim";
    // A turn with the rotary held down uses the same step: -2 steps of 0.5 take the trim from 2.0
    // to 1.0.
    rotary(*scene, 0)->setProperty("pressed", true);
    turn(rotary(*scene, 0), -2);
    rotary(*scene, 0)->setProperty("pressed", false);
    EXPECT_FLOAT_EQ(input->property("trim").toFloat(), 1.0f);

    QObject* passBand = strip->property("eq").value<QObject*>()->property("passBand").value<QObject*>();
    const float frequency = passBand->property("highPassFrequency").toFloat();
    turn(rotary(*scene, 1), 2);
    // Two steps raise the frequency by a tenth of its value. The tolerance is a thousandth, so two
    // compounded steps of 5 %, a factor of 1.1025, would not pass.
    EXPECT_NEAR(passBand->property("highPassFrequency").toFloat(), frequency * 1.1f, frequency * 0.001f);
    const bool highPass = passBand->property("highPassEnabled").toBool();
    press(rotary(*scene, 1));
    EXPECT_EQ(passBand->property("highPassEnabled").toBool(), !highPass);

    QObject* multi = strip->property("multiDynamics").value<QObject*>();
    QObject* single = multi->property("singleBandProcessor").value<QObject*>();
    const float singleThreshold = single->property("threshold").toFloat();
    turn(rotary(*scene, 2), -10);
    // Ten steps down lower the threshold by 2, which is 0.2 a step. The keyed dynamics below use
    // the same step: five steps make 1.
    EXPECT_NEAR(single->property("threshold").toFloat(), singleThreshold - 2.0f, 1e-4);
    const bool multiOn = multi->property("enabled").toBool();
    // The turn goes to the single band's threshold, but the press switches the multi-band
    // processor as a whole.
    press(rotary(*scene, 2));
    EXPECT_EQ(multi->property("enabled").toBool(), !multiOn);

    QObject* keyed = strip->property("keyedDynamics").value<QObject*>();
    QObject* processor = keyed->property("processor").value<QObject*>();
    const float threshold = processor->property("threshold").toFloat();
    turn(rotary(*scene, 3), -5);
    EXPECT_NEAR(processor->property("threshold").toFloat(), threshold - 1.0f, 1e-4);
    const bool keyedOn = keyed->property("enabled").toBool();
    press(rotary(*scene, 3));
    EXPECT_EQ(keyed->property("enabled").toBool(), !keyedOn);
}

TEST_F(ChannelViewRotariesTest, TheAuxRotariesActOnTheSelectedSendUnlessTheTapTempoHasTheLast)
{
    auto scene = showRotaries();
    ASSERT_TRUE(scene->isReady());
    Channel* strip = channel(0);
    viewConsole->selectChannel(strip);
    UserInterface::ChannelBusSend* send = strip->sends()->auxSends()->sendAt(0);
    ASSERT_TRUE(send);
    QObject* content = scene->engine().window()->property("channelContent").value<QObject*>();
    // Index 0 selects the same send as sendAt(0) above, so the turns below can be read back from
    // it.
    content->setProperty("selectedAuxIndex", 0);
    // Selecting an aux lights the last rotary. The one before it needs a stereo send, as a mono
    // one has no balance to set.
    EXPECT_EQ(lit(*scene), (QList<bool>{true, true, true, true, send->isStereo(), true}));

    // Two fader positions a step away from 0 dB, one within 0.3 dB of it (the stand-in's law:
    // -10 dB is position 260 at 12 positions a dB, 0 dB is 400 at 12 positions a dB).
    send->setGain(-10.0f);
    // Three steps of two positions move the fader from 260 to 266. Six positions at 12 a dB are
    // half a dB, so -10 dB becomes -9.5 dB.
    turn(rotary(*scene, 5), 3);
    EXPECT_NEAR(send->level(), -9.5f, 1e-3);
    send->setGain(0.0f);
    turn(rotary(*scene, 5), 1);
    // At 0 dB a step is one position, from 400 to 401, which is 1/12 dB or about 0.083.
    EXPECT_NEAR(send->level(), 5.0f / 60.0f, 1e-3);
    const bool on = send->enabled();
    press(rotary(*scene, 5));
    EXPECT_EQ(send->enabled(), !on);

    // With the tap tempo on, the last rotary gives up its surface control, and the balance rotary
    // beside it keeps its own.
    viewSession.tapTempo.setEnabled(true);
    EXPECT_FALSE(rotary(*scene, 5)->property("active").toBool());
    EXPECT_TRUE(rotary(*scene, 4)->property("active").toBool());

    // The balance rotary: dark and without effect on a mono send; on a stereo one it pans, and
    // a press steps the balance.
    ASSERT_FALSE(send->isStereo());
    turn(rotary(*scene, 4), 5);
    EXPECT_FLOAT_EQ(send->pan()->balance(), 0.0f);
    Channel* bus = nullptr;
    // A send is stereo when its bus is, so the bus strip is looked up to make the send stereo.
    // Both the type and the bus id have to match.
    for (int row = 0; row < channels->count(); ++row) {
        if (channel(row)->type() == KestruneTypes::StripTypeAux && channel(row)->property("busId") == send->busId())
            bus = channel(row);
    }
    ASSERT_TRUE(bus);
    bus->setStereo(true);
    ASSERT_TRUE(send->isStereo());
    EXPECT_EQ(rotary(*scene, 4)->property("color").value<QColor>(), ConsoleColors::instance()->auxBlockLed());
    turn(rotary(*scene, 4), 5);
    // One step of the rotary is one unit of balance, so five steps from the centre give 5.
    EXPECT_FLOAT_EQ(send->pan()->balance(), 5.0f);
    press(rotary(*scene, 4));
    EXPECT_FLOAT_EQ(send->pan()->balance(), 0.0f) << "a right pan goes back to the centre";
}

TEST_F(ChannelViewTest, AStripFrameTakesTheSelectionColoursAndKeepsPointerInputFromTheStripsBelow)
{
    // The mouse area is declared before the strip and so lies below it. It counts what gets
    // through: clicks, double clicks and holds in one number and wheel turns in another, so that
    // the two can be expected to differ.
    auto scene = viewScene("Item {\n"
                           "  property int below: 0\n"
                           "  property int wheels: 0\n"
                           "  anchors.fill: parent\n"
                           "  MouseArea { anchors.fill: parent; acceptedButtons: Qt.LeftButton | Qt.RightButton\n"
                           "    onClicked: ++parent.below; onDoubleClicked: ++parent.below\n"
                           "    onPressAndHold: ++parent.below; onWheel: ++parent.wheels }\n"
                           "  ChannelStrip { objectName: \"strip\"; anchors.fill: parent; channel: channels.at(0)\n"
                           "    property int clicks: 0; onClicked: ++clicks }\n"
                           "}\n");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* strip = scene->item("strip");
    QQuickItem* base = strip->parentItem();
    const QVariantList selected = ConsoleColors::instance()->selectedColors(KestruneTypes::StripTypeInput);
    ASSERT_EQ(selected.size(), 5);
    const QVariantList unselected = strip->property("shades").toList();
    // The first two shades are the same whether or not the strip is selected; the selection shows
    // in the later ones.
    EXPECT_EQ(unselected.mid(0, 2), selected.mid(0, 2));
    EXPECT_EQ(unselected.at(2).value<QColor>(), ConsoleColors::instance()->channelLightBg());
    EXPECT_EQ(unselected.at(4).value<QColor>(), ConsoleColors::instance()->background());
    viewConsole->selectChannel(channel(0));
    EXPECT_TRUE(strip->property("isSelected").toBool());
    EXPECT_EQ(strip->property("shades").toList(), selected);

    const QPoint centre = ControlScene::centreOf(strip);
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseClick(scene->window(), Qt::RightButton, Qt::NoModifier, centre + QPoint(5, 5));
    QTest::mouseDClick(scene->window(), Qt::LeftButton, Qt::NoModifier, centre + QPoint(10, 10));
    scene->press(centre);
    // A second is longer than Qt's default press-and-hold interval, so the area below would have
    // counted a hold if the press had reached it.
    QTest::qWait(1000);
    scene->release();
    // A lower bound, as the sequence holds several gestures that may count as clicks. What matters
    // is that the strip itself received them.
    EXPECT_GE(strip->property("clicks").toInt(), 2);
    EXPECT_EQ(base->property("below").toInt(), 0) << "clicks, double clicks and holds stop at the strip";
    EXPECT_TRUE(scene->wheel(centre, QPoint(0, 120)));
    EXPECT_EQ(base->property("wheels").toInt(), 1) << "the wheel passes";
}

} // namespace

namespace {

// The aux lists of the input strips make the rows they keep alive in the background; a view
// that goes while they are made takes the unmade rows with it, and the program quits.
TEST_F(ChannelViewTest, AViewThatGoesWhileItsAuxListsMakeRowsTakesThemAlong)
{
    addBanks(6);
    auto scene = showChannelView(3);
    ASSERT_TRUE(scene->isReady());
    // Belongs to the scene's engine, so it is read here and not used again after the scene is
    // gone.
    const QQmlIncubationController* incubation = scene->engine().incubationController();
    ASSERT_TRUE(incubation);
    // The test needs unfinished rows. If they were already made, destroying the view would not
    // touch the case in question, so the test stops here.
    ASSERT_GT(incubation->incubatingObjectCount(), 0) << "rows are still being made";
    QPointer<QQuickItem> list = named(m_view, "auxList").value(0);
    ASSERT_TRUE(list);

    // Destroys the view with its rows half made. m_view pointed at the root of this scene and is
    // cleared with it.
    scene.reset();
    m_view = nullptr;
    EXPECT_TRUE(list.isNull());
    // What the view left queued runs without it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deferred deletes are sent separately above because processEvents() does not deliver them
    // without a running event loop. From here on there is nothing to compare: the test passes when
    // the events left over run without touching the destroyed view.
    QCoreApplication::processEvents();
    QCoreApplication::quit();
    QCoreApplication::processEvents();
}

} // namespace
