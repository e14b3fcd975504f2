/*
 * Drives the channel setup pages for safes, aux sends and automix, plus the automixer menu, inside
 * a live QML scene, and checks that page and model stay in step. A test loads its page through
 * shownPage or automixerMenu, which also make it the active view, then acts on it with clicks,
 * wheel turns, rotary helpers or direct property writes. Results are read from both ends: text,
 * colour and visibility of the QML items, and the state of the channel, send, mixer or device
 * behind them. Selection is shared between a page and the window's channelContent object, so
 * several tests check that object as well. Steps within a test build on each other's state, so
 * their order matters.
 */
#include "core/processing/MixerType.h"
#include "tests/ui/views/ChannelSetupViewFixture.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ChannelAutoMixer.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/FilteredChannelBusSends.h"
#include "ui/strip/Pan.h"
#include "ui/scopes/ChannelScope.h"
#include "ui/session/Preferences.h"

#include <QQmlPropertyMap>
#include <QSignalSpy>

#include <cmath>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kestrune::UI::ChannelAutoMixer;
using UserInterface::Channel;
using UserInterface::ChannelBusSend;
using T = KestruneTypes::StripType;

// The window's block selections.
constexpr int AuxBlock = 5;
// Compared as plain ints with channelContent's selectedBlockType, so both values must stay equal
// to the numbers the QML side writes there. The output block is what the tests expect once an aux
// selection has been cleared.
constexpr int OutputBlock = 7;

// Adds shortcuts from a scene or a row number to the objects the tests compare. The pointers they
// return belong to the scene or the model, so callers must not delete them; only the scenes are
// owned by the test.
class ChannelSetupPagesTest : public ChannelSetupViewFixture
{
protected:
    // QSignalSpy can store a signal's argument only if its type is known to the meta-object system
    // under the name in the signature. The reset tests spy on resetMemberWeightForMixer and read
    // the MixerType back, so the full qualified name has to be registered before a spy is made.
    ChannelSetupPagesTest() { qRegisterMetaType<Kestrune::Core::MixerType>("Kestrune::Core::MixerType"); }

    // A page of the view stack, shown on top with the channel of that row.
    std::unique_ptr<ControlScene> shownPage(const QByteArray& type, int row)
    {
        // The row is pasted into a QML expression, so row 0 gives "channel: channels.at(0)".
        auto made = page(type, "channel: channels.at(" + QByteArray::number(row) + ")");
        // A page that failed to load is returned as it is, without touching its items, so that the
        // ASSERT_TRUE(scene->isReady()) at the start of the test reports the failure.
        if (made->isReady())
            made->item("page")->setProperty("viewStatus", Active);
        return made;
    }
    // The menu is loaded with no channel binding, unlike the channel pages, because its tests work
    // on the shared automixer and its device.
    std::unique_ptr<ControlScene> automixerMenu()
    {
        auto made = page("AutoMixerMenu", "");
        if (made->isReady())
            made->item("page")->setProperty("viewStatus", Active);
        return made;
    }

    // The object that holds the window's selected block and aux index. It is found by property
    // name, so a missing or renamed property gives null here instead of a build error.
    static QObject* channelContent(ControlScene& scene)
    {
        return scene.engine().window()->property("channelContent").value<QObject*>();
    }
    // Taken from the scene's own UI model, so a change made through it reaches the page under
    // test.
    UserInterface::Preferences* preferences(ControlScene& scene)
    {
        return scene.engine().uiModel().session()->preferences();
    }

    // The row picks the channel and the index picks one of its aux sends; auxSend(1, 2) is the
    // third aux send of the second channel.
    ChannelBusSend* auxSend(int row, int index) const { return channel(row)->sends()->auxSends()->sendAt(index); }
    // The bus channel a send goes to.
    Channel* busOf(ChannelBusSend* send) const
    {
        // The type is tested before the id because a QObject without a busId property yields an
        // invalid QVariant, which toUInt turns into 0. Without the type test, such a channel would
        // match a send whose bus id is 0. The first match wins, and null means no bus has that id.
        for (int row = 0; row < channels->count(); ++row) {
            Channel* candidate = channels->at(row);
            if ((candidate->type() == T::StripTypeAux || candidate->type() == T::StripTypeGroup)
                && candidate->property("busId").toUInt() == send->busId())
                return candidate;
        }
        return nullptr;
    }
    ChannelAutoMixer* amm(int row) const { return channel(row)->channelAutomixer(); }
};

// Looks at the title, hint and layout with a real channel first, then swaps in a property map as
// the channel so that the written safes can be read back one by one.
TEST_F(ChannelSetupPagesTest, SafesPageSwitchesAllSafesAndNamesTheChannel)
{
    auto scene = shownPage("ChannelSafeSetupView", 0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("Channel Safes"));
    EXPECT_EQ(view->property("titleColor").value<QColor>(), ConsoleColors::instance()->safe());
    EXPECT_TRUE(view->property("excludedChannelTypes").toList().contains(T::StripTypeSolo));
    EXPECT_EQ(textOf(scene->item("safeHint")), QStringLiteral("Tap blocks to toggle Recall Safe for ") + channel(0)->name());
    EXPECT_EQ(scene->item("safeFlickable")->height(), 500);
    EXPECT_TRUE(scene->item("safeFlickable")->clip());
    // The action's text names what a trigger will do next, not the present state: it reads "Full
    // Safe On" while the safes are off and "Full Safe Off" once they are on.
    QObject* full = action(view, "fullSafeAction");
    EXPECT_EQ(textOf(full), QStringLiteral("Full Safe On"));
    EXPECT_FALSE(full->property("highlightEnabled").toBool());

    // An input channel whose safes take every write.
    QQmlPropertyMap safes;
    // The keys are inserted up front because a QML binding on a key the map lacks reads undefined.
    // Starting with false everywhere also makes the first trigger below a switch to on.
    for (const char* name : {"channelStereoSafeEnabled", "inputRouteSafeEnabled", "busModeSafeEnabled",
                             "controlGroupMembersSafeEnabled", "channelNameSafeEnabled", "filtersSafeEnabled",
                             "trimSafeEnabled", "delaySafeEnabled", "balanceAndWidthSafeEnabled", "valvoraSafeEnabled",
                             "preInsertSafeEnabled", "equaliserSafeEnabled", "multiDynamicsSafeEnabled",
                             "keyedDynamicsSafeEnabled", "postInsertSafeEnabled", "auxSendsSafeEnabled",
                             "groupAssignsSafeEnabled", "directOutsSafeEnabled", "muteSafeEnabled", "faderSafeEnabled",
                             "panSafeEnabled"})
        safes.insert(QLatin1String(name), false);
    // Carries the properties the page reads from a channel. The map keeps only a pointer to safes,
    // so safes is declared first and outlives it.
    QQmlPropertyMap strip;
    strip.insert(QStringLiteral("name"), QStringLiteral("Vocal"));
    strip.insert(QStringLiteral("type"), int(T::StripTypeInput));
    strip.insert(QStringLiteral("isStereo"), false);
    strip.insert(QStringLiteral("safes"), QVariant::fromValue<QObject*>(&safes));
    // Null object pointers are stored on purpose: QML then sees null for these properties, where a
    // missing key would give undefined.
    strip.insert(QStringLiteral("socketPropertiesScope"), QVariant::fromValue<QObject*>(nullptr));
    strip.insert(QStringLiteral("inputSockets"), QVariant::fromValue<QObject*>(nullptr));
    strip.insert(QStringLiteral("output"), QVariant::fromValue<QObject*>(nullptr));
    view->setProperty("channel", QVariant::fromValue<QObject*>(&strip));
    EXPECT_EQ(textOf(scene->item("safeHint")), QStringLiteral("Tap blocks to toggle Recall Safe for Vocal"));

    // One trigger has to reach the whole set; the fader and aux send safes are read as samples of
    // it. The second trigger must undo the first.
    trigger(full);
    EXPECT_TRUE(safes.value("faderSafeEnabled").toBool());
    EXPECT_TRUE(safes.value("auxSendsSafeEnabled").toBool());
    EXPECT_EQ(textOf(full), QStringLiteral("Full Safe Off"));
    EXPECT_TRUE(full->property("highlightEnabled").toBool());
    EXPECT_EQ(iconOf(full), QStringLiteral("/img/common/padlock-closed"));
    trigger(full);
    EXPECT_FALSE(safes.value("faderSafeEnabled").toBool());
    EXPECT_EQ(textOf(full), QStringLiteral("Full Safe On"));

    // A tap on a block toggles its safe.
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier,
                      ControlScene::centreOf(scene->item("muteSafeBlock")));
    EXPECT_TRUE(safes.value("muteSafeEnabled").toBool());
    // Both maps are locals declared after the scene, so they are destroyed before it. Clearing the
    // channel keeps the page from holding a pointer to a dead object while the scene is torn down.
    view->setProperty("channel", QVariant::fromValue<QObject*>(nullptr));
}

// Works on the first aux tile of channel 0, changing the send in the model and reading the tile,
// then turning the wheel over the tile and reading the send.
TEST_F(ChannelSetupPagesTest, AuxTilesShowTheirSendAndTheWheelMovesLevelOrPan)
{
    auto scene = shownPage("ChannelAuxSendsSetup", 0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("Aux Sends"));
    EXPECT_EQ(view->property("subtitle").toString(), channel(0)->name());
    // The excluded types include the buses themselves, while an input channel must stay allowed,
    // as it is the kind of channel this page is shown for.
    const QVariantList excluded = view->property("excludedChannelTypes").toList();
    for (T type : {T::StripTypeAux, T::StripTypeGroup, T::StripTypeMaster, T::StripTypeMatrix, T::StripTypeSolo,
                   T::StripTypeControlGroup, T::StripTypeSoft})
        EXPECT_TRUE(excluded.contains(type)) << type;
    EXPECT_FALSE(excluded.contains(T::StripTypeInput));

    ChannelBusSend* send = auxSend(0, 0);
    ASSERT_TRUE(send);
    QQuickItem* tile = scene->item("auxPanel0");
    ASSERT_TRUE(tile);
    EXPECT_EQ(textOf(ProgramViewScene::item(tile, "auxPanelName")), send->name());
    const std::pair<KestruneTypes::SendPosition, const char*> positions[] = {
        {KestruneTypes::Bus_PostFade, "Post Fader"}, {KestruneTypes::Bus_PreFade, "Pre Fader"},
        {KestruneTypes::Bus_PreMute, "Pre Mute"}};
    // The label is read straight after setType, with no event loop in between, so it has to follow
    // the send through a binding.
    for (const auto& position : positions) {
        send->setType(position.first);
        EXPECT_EQ(textOf(ProgramViewScene::item(tile, "auxPanelPosition")), QLatin1String(position.second));
    }

    const ConsoleColors* colours = ConsoleColors::instance();
    // Switched off first so that the check does not depend on the state the send started in.
    send->setEnabled(false);
    EXPECT_EQ(ProgramViewScene::item(tile, "auxPanelName")->property("color").value<QColor>(), colours->lightGrey());
    EXPECT_FALSE(tile->property("active").toBool());
    send->setEnabled(true);
    EXPECT_EQ(ProgramViewScene::item(tile, "auxPanelName")->property("color").value<QColor>(), colours->lightText());
    EXPECT_TRUE(tile->property("active").toBool()) << "a tile is lit while its send is on";

    send->setGain(-10);
    // A delta of 120 is one notch of an ordinary wheel. Only the direction is checked, so the size
    // of the step may change without breaking the test.
    EXPECT_TRUE(scene->wheel(ControlScene::centreOf(tile), QPoint(0, 120)));
    EXPECT_GT(send->level(), -10.0f);
    EXPECT_FALSE(ProgramViewScene::item(tile, "auxPanelPanner")->isVisible()) << "a mono send has no pan";
    // Stereo is set on the bus and then seen on the send, which takes its width from its target.
    // The assertion guards the pan steps that follow.
    busOf(send)->setStereo(true);
    ASSERT_TRUE(send->isStereo());
    EXPECT_TRUE(ProgramViewScene::item(tile, "auxPanelPanner")->isVisible());
    send->pan()->setBalance(0);
    // Read after the first wheel turn, which already moved the level, so that the Alt turn can be
    // shown to leave it alone.
    const float level = send->level();
    EXPECT_TRUE(scene->wheel(ControlScene::centreOf(tile), QPoint(0, 120), {}, Qt::AltModifier));
    EXPECT_GT(send->pan()->balance(), 0.0f) << "Alt and the wheel move the pan";
    EXPECT_FLOAT_EQ(send->level(), level);
}

// Follows one selection through its whole life: select, deselect, switch between sends with solo
// on, take over an index set from outside, and carry it to another channel.
TEST_F(ChannelSetupPagesTest, SelectingASendAssignsItOrSolosItsBusMaster)
{
    auto scene = shownPage("ChannelAuxSendsSetup", 0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    QObject* content = channelContent(*scene);
    // Clicks the tile by its index, so press(1) hits the centre of auxPanel1. Pressing the
    // selected tile again deselects it, which the steps below rely on.
    auto press = [&](int index) {
        QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier,
                          ControlScene::centreOf(scene->item(qPrintable(QStringLiteral("auxPanel%1").arg(index)))));
    };

    // Assign on select: the index and the aux block.
    press(1);
    EXPECT_EQ(view->property("selectedSend").value<QObject*>(), auxSend(0, 1));
    EXPECT_EQ(view->property("selectedSendIndex").toInt(), 1);
    EXPECT_EQ(content->property("selectedAuxIndex").toInt(), 1);
    EXPECT_EQ(content->property("selectedBlockType").toInt(), AuxBlock) << "the aux block";
    EXPECT_TRUE(scene->item("sendPositionButtons")->isVisible());
    press(1);
    EXPECT_EQ(view->property("selectedSend").value<QObject*>(), nullptr);
    EXPECT_EQ(content->property("selectedAuxIndex").toInt(), -1);
    EXPECT_EQ(content->property("selectedBlockType").toInt(), OutputBlock) << "the page cleared what it selected";

    // Both preferences: solo the bus master, set the index, leave the block alone.
    preferences(*scene)->setSoloOnChannelBusSetupSelect(true);
    // The earlier deselection left the block at OutputBlock, so finding that same value after the
    // next press shows that the press did not write the aux block.
    preferences(*scene)->setSoloAssignsAuxesToFaders(true);
    EXPECT_TRUE(action(view, "soloOnSelectAction")->property("highlightEnabled").toBool());
    press(0);
    Channel* first = busOf(auxSend(0, 0));
    Channel* second = busOf(auxSend(0, 1));
    // A bus lookup can give null, and both pointers are dereferenced below.
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->soloEnabled());
    EXPECT_EQ(content->property("selectedAuxIndex").toInt(), 0);
    EXPECT_EQ(content->property("selectedBlockType").toInt(), OutputBlock);
    // Solo moves with the selection: send 0 is still selected here, so this one press has to
    // unsolo its bus and solo the other.
    press(1);
    EXPECT_FALSE(first->soloEnabled()) << "selecting another send unsolos the first";
    EXPECT_TRUE(second->soloEnabled());
    EXPECT_EQ(content->property("selectedAuxIndex").toInt(), 1);
    press(1);
    EXPECT_FALSE(second->soloEnabled());

    // The page follows the window's selected aux.
    content->setProperty("selectedAuxIndex", 2);
    // Nothing was selected after the last press, so this send can only come from the index written
    // to channelContent.
    EXPECT_EQ(view->property("selectedSend").value<QObject*>(), auxSend(0, 2));
    // The page keeps the index, not the send object: index 2 of channel 0 becomes index 2 of
    // channel 1.
    view->setProperty("channel", QVariant::fromValue<QObject*>(channel(1)));
    EXPECT_EQ(view->property("selectedSend").value<QObject*>(), auxSend(1, 2)) << "the same send of the new channel";

    // The solo preference is the action's.
    trigger(action(view, "soloOnSelectAction"));
    // The preference was set to true above, so one trigger turns it off.
    EXPECT_FALSE(preferences(*scene)->soloOnChannelBusSetupSelect());
}

// Turning assign on select off must also undo an assignment already made, leaving the same state
// as a deselection: OutputBlock and index -1.
TEST_F(ChannelSetupPagesTest, AssignOnSelectOffClearsWhatThePageSelected)
{
    auto scene = shownPage("ChannelAuxSendsSetup", 0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(scene->item("auxPanel0")));
    EXPECT_EQ(channelContent(*scene)->property("selectedBlockType").toInt(), AuxBlock);
    QObject* assign = action(view, "assignOnSelectAction");
    EXPECT_TRUE(assign->property("highlightEnabled").toBool());
    trigger(assign);
    EXPECT_FALSE(view->property("assignOnSelect").toBool());
    EXPECT_EQ(channelContent(*scene)->property("selectedBlockType").toInt(), OutputBlock);
    EXPECT_EQ(channelContent(*scene)->property("selectedAuxIndex").toInt(), -1);
}

// Covers the rotaries and tap point buttons, which act on the page's selectedSend and stay
// inactive without one.
TEST_F(ChannelSetupPagesTest, SendRotariesAndPositionButtonsWorkOnTheSelectedSend)
{
    auto scene = shownPage("ChannelAuxSendsSetup", 0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    QQuickItem* gain = scene->item("auxGainRotary");
    QQuickItem* pan = scene->item("auxPanRotary");
    EXPECT_FALSE(activeOf(gain)) << "no send selected";
    ChannelBusSend* send = auxSend(0, 0);
    // The selection is written directly, without a tile click, so the rotaries are tested apart
    // from the assign and solo logic.
    view->setProperty("selectedSend", QVariant::fromValue<QObject*>(send));
    EXPECT_TRUE(activeOf(gain));
    // Level and enabled state are fixed first, so the turn has a known start and the press below
    // is a switch from on to off.
    send->setGain(-20);
    send->setEnabled(true);
    turn(gain, 1);
    const float afterOne = send->level();
    EXPECT_GT(afterOne, -20.0f);
    EXPECT_EQ(gain->property("secondaryPrefixText").toString(), QStringLiteral("Enabled"));
    pressRotary(gain);
    EXPECT_FALSE(send->enabled());
    EXPECT_EQ(gain->property("secondaryPrefixText").toString(), QStringLiteral("Disabled"));
    // The hint describes what the next press will do, so it reads the opposite of the prefix text.
    EXPECT_EQ(gain->property("secondaryHintText").toString(), QStringLiteral("Click to enable"));

    EXPECT_FALSE(activeOf(pan)) << "a mono send has no pan";
    // Both colours are equal so that the pan rotary keeps its colour when a mono send makes it
    // inactive.
    EXPECT_EQ(pan->property("inactiveColor").value<QColor>(), pan->property("color").value<QColor>());
    busOf(send)->setStereo(true);
    EXPECT_TRUE(activeOf(pan));
    struct Case
    {
        double balance;
        const char* text;
    };
    // The sign picks the side and the number loses it: -12 gives "12% L" and 7 gives "7% R". -0.4
    // rounds to zero and must read "Centered", not "0% L".
    for (const Case& c : {Case{0, "Centered"}, Case{-12, "12% L"}, Case{7, "7% R"}, Case{-0.4, "Centered"}}) {
        QVariant text;
        // A QML function called from C++ takes and returns QVariant, so the double is wrapped and
        // the text is unwrapped afterwards.
        QMetaObject::invokeMethod(view, "panText", Q_RETURN_ARG(QVariant, text), Q_ARG(QVariant, c.balance));
        EXPECT_EQ(text.toString(), QLatin1String(c.text)) << c.balance;
    }
    send->pan()->setBalance(0);
    // From a balance of 0, twelve steps down give exactly -12, so one rotary step is one unit of
    // balance.
    turn(pan, -12);
    EXPECT_FLOAT_EQ(send->pan()->balance(), -12.0f);
    EXPECT_EQ(pan->property("primaryPrefixText").toString(), QStringLiteral("12% L"));
    pressRotary(pan);
    EXPECT_NE(send->pan()->balance(), -12.0f) << "a press steps the balance";

    // The position buttons set the send's tap point and mark the current one.
    struct Button
    {
        const char* name;
        KestruneTypes::SendPosition position;
    };
    // Pre mute comes first and post fader last, so the check after the loop can show that the
    // first button lost its mark when another was chosen.
    for (const Button& b : {Button{"preMuteButton", KestruneTypes::Bus_PreMute},
                            Button{"preFaderButton", KestruneTypes::Bus_PreFade},
                            Button{"postFaderButton", KestruneTypes::Bus_PostFade}}) {
        SCOPED_TRACE(b.name);
        QQuickItem* button = scene->item(b.name);
        QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(button));
        EXPECT_EQ(send->type(), b.position);
        EXPECT_EQ(button->property("color").value<QColor>(), ConsoleColors::instance()->auxBlock());
    }
    EXPECT_EQ(scene->item("preMuteButton")->property("color").value<QColor>(), ConsoleColors::instance()->lightGrey());
}

// Checks group membership through the page's buttons and the weight through both the rotary and
// the slider.
TEST_F(ChannelSetupPagesTest, AutomixPageMovesMembershipAndWritesWholeWeights)
{
    auto scene = shownPage("ChannelAutoMixView", 0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("AMM Settings"));
    EXPECT_EQ(view->property("titleColor").value<QColor>(), ConsoleColors::instance()->automixGroupA());
    ChannelAutoMixer* mixer = amm(0);
    channel(0)->setStereo(false);
    // Starting in A makes the first click on B a move between mixers; the second click, with B
    // already set, leaves the channel in neither.
    mixer->setAutomixerMode(ChannelAutoMixer::MixerA);

    QQuickItem* b = scene->item("mixerBButton");
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(b));
    EXPECT_EQ(mixer->automixerMode(), ChannelAutoMixer::MixerB) << "from A to B";
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(b));
    EXPECT_EQ(mixer->automixerMode(), ChannelAutoMixer::MixerOff) << "B again leaves it";

    // Button colours: in and lit, in but off, out.
    const ConsoleColors* colours = ConsoleColors::instance();
    QQuickItem* a = scene->item("mixerAButton");
    // The channel is in no mixer after the clicks above, which gives medium grey. Joining A while
    // its master is off gives light grey, and only enabling the master brings the group colour.
    EXPECT_EQ(a->property("color").value<QColor>(), colours->mediumGrey());
    mixer->setAutomixerMode(ChannelAutoMixer::MixerA);
    EXPECT_EQ(a->property("color").value<QColor>(), colours->lightGrey());
    automixer.setMixerAEnabled(true);
    EXPECT_EQ(a->property("color").value<QColor>(), colours->automixGroupA());
    EXPECT_EQ(scene->item("mixerALetter")->property("color").value<QColor>(), colours->darkGrey());

    // Rotary 4 adds to the weight, its press sets 0; the slider writes whole dB only.
    QQuickItem* weight = scene->item("weightRotary");
    mixer->setAutomixerWeight(-3);
    // Turns add to the current weight: -3 and two steps down make -5.
    turn(weight, -2);
    EXPECT_FLOAT_EQ(mixer->automixerWeight(), -5.0f);
    pressRotary(weight);
    EXPECT_FLOAT_EQ(mixer->automixerWeight(), 0.0f);

    QQuickItem* slider = scene->item("weightSlider");
    QQuickItem* handle = ProgramViewScene::item(slider, "sliderHandle");
    // The rotary press left the weight at 0, so a drag that ends 37 pixels left of the handle's
    // start has to give a negative value.
    const QPoint start = ControlScene::centreOf(handle);
    scene->press(start);
    scene->moveTo(start + QPoint(1, 0), 1);
    scene->moveTo(start - QPoint(37, 0));
    scene->release();
    const float written = mixer->automixerWeight();
    EXPECT_LT(written, 0.0f);
    // A value equal to its own rounding is whole: -7.0 would pass and -7.3 would fail.
    EXPECT_FLOAT_EQ(written, std::round(written)) << "whole dB only";
}

// Walks through the reasons one at a time. Comparing the full list shows that the expected warning
// is present and that no other one is.
TEST_F(ChannelSetupPagesTest, AutomixPageWarnsOfWhatKeepsTheChannelOut)
{
    auto scene = shownPage("ChannelAutoMixView", 0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    // Reads the property afresh on every call, so each check sees the list after the latest
    // change.
    auto warnings = [&] { return view->property("warnings").toStringList(); };
    channel(0)->setStereo(false);
    amm(0)->setAutomixerMode(ChannelAutoMixer::MixerOff);
    EXPECT_EQ(warnings(), QStringList{"No AMM membership"});
    amm(0)->setAutomixerMode(ChannelAutoMixer::MixerA);
    EXPECT_EQ(warnings(), QStringList{"Master A not enabled"});
    amm(0)->setAutomixerMode(ChannelAutoMixer::MixerB);
    EXPECT_EQ(warnings(), QStringList{"Master B not enabled"});
    automixer.setMixerBEnabled(true);
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_FALSE(scene->item("ammWarnings")->isVisible());
    EXPECT_TRUE(scene->item("ammMeters")->property("active").toBool()) << "meters while the automixer is active";
    // The channel is still in B with its master on, so the only warnings left are the two caused
    // here. The missing card comes first in the list, and ammWarning0 shows that first entry.
    channel(0)->setStereo(true);
    automixerDevice->chooseDevice(Kestrune::Core::AutomixerDevice::None);
    EXPECT_EQ(warnings(), (QStringList{"EXO-AMM card not present", "Channel is not mono"}));
    EXPECT_EQ(textOf(scene->item("ammWarning0")), QStringLiteral("EXO-AMM card not present"));
    EXPECT_EQ(scene->item("ammWarning0")->property("color").value<QColor>(), ConsoleColors::instance()->red());
    EXPECT_TRUE(scene->item("ammWarningIcon")->isVisible());
}

// Covers the reset button, its confirmation in both outcomes, and the page's two ways out.
TEST_F(ChannelSetupPagesTest, AutomixPageResetsItsMixersWeightsAndNavigates)
{
    auto scene = shownPage("ChannelAutoMixView", 0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    QQuickItem* reset = scene->item("resetWeightsButton");
    amm(0)->setAutomixerMode(ChannelAutoMixer::MixerOff);
    EXPECT_FALSE(reset->isVisible());
    amm(0)->setAutomixerMode(ChannelAutoMixer::MixerB);
    EXPECT_TRUE(reset->isVisible());
    EXPECT_EQ(textOf(reset), QStringLiteral("Reset AMM\nB weights"));

    // The spy records only what is emitted after it is made, so it has to exist before the button
    // is clicked. The type in the signature is spelled as it was registered in the constructor.
    QSignalSpy resets(automixerDevice.get(), SIGNAL(resetMemberWeightForMixer(Kestrune::Core::MixerType)));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(reset));
    auto dialog = openedDialog(*scene);
    ASSERT_TRUE(dialog);
    expectQuestion(dialog.get(), "Confirm Reset", "Reset weights for all channels in AMM B?");
    answer(dialog.get(), false);
    EXPECT_EQ(resets.count(), 0);
    // The button is not clicked again: a dialog is fetched once more for the question already
    // asked and is now accepted, so a single reset is expected in total.
    answer(openedDialog(*scene).get(), true);
    // Stops the test when nothing was recorded, because first() must not be called on an empty
    // list.
    ASSERT_EQ(resets.count(), 1);
    EXPECT_EQ(resets.first().first().value<Kestrune::Core::MixerType>(), Kestrune::Core::MixerType::B);
    EXPECT_EQ(textOf(scene->item("indicatorSubText")), QStringLiteral("AMM B weights reset"));
    QObject* timer = scene->item("weightsResetIndicator")->findChild<QObject*>(QStringLiteral("indicatorTimer"));
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->property("running").toBool()) << "the indicator shows";

    RecordingViewStack& stack = scene->engine().viewStack();
    // Drops what was recorded so far, so the comparison below sees just the two navigation calls,
    // in the order they were made.
    stack.clearCalls();
    trigger(action(view, "ammMasterAction"));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier,
                      ControlScene::centreOf(scene->item("navigationPreviousButton")));
    EXPECT_EQ(stack.calls(), (QStringList{"openAutoMixerView", "openChannelSetupView"}));
    EXPECT_FALSE(scene->item("navigationNextButton")->isVisible());
}

TEST_F(ChannelSetupPagesTest, AutomixerMenuShowsTheCardAndItsConform)
{
    // Set before the menu is loaded, so the first checks see how the page starts up without a
    // card.
    automixerDevice->chooseDevice(Kestrune::Core::AutomixerDevice::None);
    auto scene = automixerMenu();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("AMM Master"));
    QQuickItem* state = scene->item("cardState");
    QQuickItem* conform = scene->item("ammConformPanel");
    EXPECT_EQ(textOf(state), QStringLiteral("EXO-AMM card not present"));
    EXPECT_FALSE(conform->isVisible());
    // A card that waits for conform counts as present but not active, which gives a different text
    // from a missing one and brings up the conform panel for slot 2.
    automixerDevice->waitForConform(Kestrune::Core::AutomixerDevice::Exo2);
    EXPECT_EQ(textOf(state), QStringLiteral("EXO-AMM card not active"));
    EXPECT_TRUE(conform->isVisible());
    EXPECT_EQ(conform->property("header").toString(), QStringLiteral("AMM device detected"));
    EXPECT_EQ(conform->property("title").toString(),
              QStringLiteral("Connected device in EXO slot 2 has changed to AMM and requires conform to be activated"));
    EXPECT_EQ(conform->property("deviceName").toString(), QStringLiteral("EXO 2"));
    EXPECT_TRUE(conform->property("allowConform").toBool());
    // Invoked by name on the panel, so the test covers the page's reaction to it and not the
    // panel's own button.
    QMetaObject::invokeMethod(conform, "conformClicked");
    auto question = openedDialog(*scene);
    ASSERT_TRUE(question);
    expectQuestion(question.get(), "Confirm conform to AMM",
                   "Do you really want to conform EXO 2? Any routes associated with the current configuration will "
                   "be lost.");
    answer(question.get(), true);
    // The count goes up only through the accepted question, so one means that the device was asked
    // to conform exactly once.
    EXPECT_EQ(automixerDevice->conforms, 1);

    // The pending conform is withdrawn before a card is chosen, so the state text goes on to name
    // the slot in use.
    automixerDevice->waitForConform(Kestrune::Core::AutomixerDevice::None);
    automixerDevice->chooseDevice(Kestrune::Core::AutomixerDevice::Exo1);
    EXPECT_EQ(textOf(state), QStringLiteral("Using AMM in EXO 1"));
    EXPECT_FALSE(scene->item("cardWarningIcon")->isVisible());
    automixerDevice->chooseDevice(Kestrune::Core::AutomixerDevice::Exo2);
    EXPECT_EQ(textOf(state), QStringLiteral("Using AMM in EXO 2"));
}

// Runs the three reset actions through the expanding menu and checks the opened name, the
// question, the signal and the note for each.
TEST_F(ChannelSetupPagesTest, AutomixerMenuResetsWeightsUnderTheirStackNames)
{
    auto scene = automixerMenu();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    QObject* resetMenu = action(view, "resetWeightsAction");
    QSignalSpy mixerResets(automixerDevice.get(), SIGNAL(resetMemberWeightForMixer(Kestrune::Core::MixerType)));
    QSignalSpy allResets(automixerDevice.get(), SIGNAL(resetAllMemberWeights()));
    struct Case
    {
        const char* action;
        const char* name;
        const char* question;
        const char* note;
    };
    const Case cases[] = {
        {"resetAllWeightsAction", "ConfirmWeightAllClear", "Reset weights of all channels?", "All weights reset"},
        {"resetAWeightsAction", "ConfrimWeightAClear", "Reset weights for all channels in AMM A?", "AMM A weights reset"},
        {"resetBWeightsAction", "ConfirmWeightBClear", "Reset weights for all channels in AMM B?", "AMM B weights reset"},
    };
    // The menu is expanded anew in each pass because choosing an action closes it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        trigger(resetMenu);
        EXPECT_TRUE(resetMenu->property("expanded").toBool());
        trigger(action(view, c.action));
        EXPECT_FALSE(resetMenu->property("expanded").toBool()) << "the menu closes";
        // section counts from zero, so this takes the third word of the recorded call: "a b c"
        // would give "c".
        EXPECT_EQ(lastOpenedName(*scene).section(QLatin1Char(' '), 2, 2), QLatin1String(c.name));
        auto dialog = openedDialog(*scene);
        ASSERT_TRUE(dialog);
        expectQuestion(dialog.get(), "Confirm Reset", QLatin1String(c.question));
        answer(dialog.get(), true);
        EXPECT_EQ(textOf(scene->item("indicatorSubText")), QLatin1String(c.note));
    }
    EXPECT_EQ(allResets.count(), 1);
    // The spies span the whole loop, so the counts cover all three cases: one reset of everything
    // and two of a single mixer. The A case runs before the B case, which fixes the order of the
    // two arguments below.
    ASSERT_EQ(mixerResets.count(), 2);
    EXPECT_EQ(mixerResets.at(0).first().value<Kestrune::Core::MixerType>(), Kestrune::Core::MixerType::A);
    EXPECT_EQ(mixerResets.at(1).first().value<Kestrune::Core::MixerType>(), Kestrune::Core::MixerType::B);
}

// Checks the master switches with and without a card, then the floor rotaries and the slider that
// follows them.
TEST_F(ChannelSetupPagesTest, AutomixerMenuSwitchesMixersAndSetsFloors)
{
    auto scene = automixerMenu();
    ASSERT_TRUE(scene->isReady());
    const ConsoleColors* colours = ConsoleColors::instance();
    QQuickItem* switchA = scene->item("mixerASwitch");
    automixer.setMixerAEnabled(false);
    // The switch has three looks: dark when off, the menu colour when on with a card, and light
    // grey when on without one.
    EXPECT_EQ(switchA->property("color").value<QColor>(), colours->channelDarkBg());
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(switchA));
    EXPECT_TRUE(automixer.mixerAEnabled());
    EXPECT_EQ(switchA->property("color").value<QColor>(), colours->automixMenu());
    automixerDevice->chooseDevice(Kestrune::Core::AutomixerDevice::None);
    EXPECT_EQ(switchA->property("color").value<QColor>(), colours->lightGrey()) << "on, but no card";
    // The device is still None here, so this also shows that a mixer can be switched on while no
    // card is present.
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier,
                      ControlScene::centreOf(scene->item("mixerBSwitch")));
    EXPECT_TRUE(automixer.mixerBEnabled());

    QQuickItem* floorA = scene->item("mixerAFloorRotary");
    QQuickItem* floorB = scene->item("mixerBFloorRotary");
    automixer.setMixerAFloor(-60);
    // Four steps up from -60 give -56, one unit for each step.
    turn(floorA, 4);
    EXPECT_FLOAT_EQ(automixer.mixerAFloor(), -56.0f);
    // A press goes to -130 from any of these starts. Starting at -130 itself shows that the press
    // sets a fixed value and does not toggle.
    for (float start : {-56.0f, -30.0f, -130.0f}) {
        automixer.setMixerBFloor(start);
        pressRotary(floorB);
        EXPECT_FLOAT_EQ(automixer.mixerBFloor(), -130.0f) << start;
    }
    // Only floor B was changed in the loop, so slider A must still show the -56 set by the rotary
    // turn.
    EXPECT_EQ(scene->item("mixerAFloorSlider")->property("value").toDouble(), -56.0);
}

} // namespace
