/*
 * Tests a strip position of the console: which strip it loads for a kind of channel, and how its
 * rotary, buttons, LEDs and faders act on that channel. A position is built outside a window, and
 * the hardware side is played by invoking signals and setting properties on the named binding
 * objects inside it. The selected block in the channel content, together with the preferences,
 * decides what a control acts on, so tests set these before they turn or move anything. Positions
 * in a test share one engine, and with it the content, preferences and UI model.
 */
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/FakeScreenSettings.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/scene/enums/StripBlockType.h"
#include "ui/session/Preferences.h"
#include "ui/strip/BusChannel.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ChannelAutoMixer.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/ControlGroupChannel.h"
#include "ui/strip/ControlGroupControlMode.h"
#include "ui/strip/FilteredChannelBusSends.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Block = StripBlockType;

// Strip positions outside any window (their meters would make the shared textures), driven
// through the surface bindings of the stand-in work-surface module.
class ChannelDelegateTest : public ConsoleViewFixture
{
protected:
    QQuickItem* position(UserInterface::Channel* strip)
    {
        // Stays -1 for no strip, which yields "channel: null" and so an empty position. Otherwise
        // the row is searched for, and the third channel becomes "channels.at(2)". The strip has
        // to be one of the fixture's channels, because finding it is what ends the search.
        int row = -1;
        if (strip) {
            row = 0;
            while (channel(row) != strip)
                ++row;
        }
        // The parts of the channel are bound with a null check each, so that the same text also
        // loads for an empty position.
        return unshown(QByteArray("ChannelDelegate {\n width: 120; height: 900; bindingsActive: true\n channel: ")
                       + (row < 0 ? QByteArray("null") : "channels.at(" + QByteArray::number(row) + ")")
                       + "\n sends: channel ? channel.sends : null\n members: channel ? channel.members : null\n"
                         " equaliser: channel ? channel.eq : null\n multiDynamics: channel ? channel.multiDynamics : null\n"
                         " keyedDynamics: channel ? channel.keyedDynamics : null }");
    }

    static QObject* binding(QQuickItem* view, const char* name) { return view->findChild<QObject*>(QLatin1String(name)); }
    // The strip is created by a loader, so it is fetched from there each time instead of being
    // looked up under a fixed name.
    static QQuickItem* stripOf(QQuickItem* view)
    {
        return ProgramViewScene::item(view, "stripLoader")->property("item").value<QQuickItem*>();
    }
    static QQuickItem* child(QQuickItem* view, const char* name) { return ProgramViewScene::item(view, name); }

    QObject* content() { return unshownEngine().window()->property("channelContent").value<QObject*>(); }
    void selectBlock(Block::Type type) { content()->setProperty("selectedBlockType", int(type)); }
    UserInterface::Preferences* preferences() { return unshownEngine().uiModel().session()->preferences(); }

    // These helpers call by name, and Qt finds a method only if the argument types fit too: int
    // for the rotary, double for the fader, and QVariant for touch, whose parameter is untyped.
    static void turn(QObject* rotary, int value) { QMetaObject::invokeMethod(rotary, "rotaryRotated", Q_ARG(int, value)); }
    static void pressRotary(QObject* rotary)
    {
        // A press is the change to true, so the property has to go back to false or the next press
        // would change nothing.
        rotary->setProperty("pressed", true);
        rotary->setProperty("pressed", false);
    }
    static void pressButton(QObject* button) { QMetaObject::invokeMethod(button, "buttonPressed"); }
    static void moveFader(QObject* fader, double value) { QMetaObject::invokeMethod(fader, "faderMoved", Q_ARG(double, value)); }
    static void touchFader(QObject* fader, bool touched) { QMetaObject::invokeMethod(fader, "touch", Q_ARG(QVariant, touched)); }

    UserInterface::ChannelBusSend* inputSend(int input, int row) const { return channel(input)->sends()->auxSends()->sendAt(row); }
    UserInterface::ControlGroupChannel* group() const
    {
        // The cast yields null if the first strip of that type is not a control group, so the type
        // and the class have to agree.
        return qobject_cast<UserInterface::ControlGroupChannel*>(firstOfType(KestruneTypes::StripTypeControlGroup));
    }
};

TEST_F(ChannelDelegateTest, PicksTheStripForTheChannelKind)
{
    EXPECT_EQ(stripOf(position(nullptr))->objectName(), QStringLiteral("emptyStrip"));

    QQuickItem* input = position(channel(0));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(stripOf(input)->objectName(), QStringLiteral("audioStrip"));
    EXPECT_EQ(child(input, "auxList")->property("model").value<QObject*>(), channel(0)->sends()->auxSends());
    EXPECT_TRUE(child(input, "dynamics1Block")->isVisible());

    QQuickItem* aux = position(firstOfType(KestruneTypes::StripTypeAux));
    QQuickItem* matrix = position(firstOfType(KestruneTypes::StripTypeMatrix));
    ASSERT_TRUE(aux && matrix);
    EXPECT_EQ(child(aux, "memberList")->property("model").value<QObject*>(),
              firstOfType(KestruneTypes::StripTypeAux)->property("members").value<QObject*>());
    // Both kinds use the same member list, but only the matrix asks for gain bars.
    EXPECT_FALSE(child(aux, "memberList")->property("showGainIndicator").toBool());
    EXPECT_TRUE(child(matrix, "memberList")->property("showGainIndicator").toBool());

    UserInterface::Channel* soloFacade = firstOfType(KestruneTypes::StripTypeSolo);
    QQuickItem* solo = position(soloFacade);
    ASSERT_NE(solo, nullptr);
    // A solo strip lists its solo members, which come from a different property than the members
    // of the aux and matrix strips.
    EXPECT_EQ(child(solo, "memberList")->property("model").value<QObject*>(),
              soloFacade->property("soloMembers").value<QObject*>());
    EXPECT_FALSE(child(solo, "dynamics1Block")->isVisible());
    EXPECT_FALSE(child(solo, "dynamics2Block")->isVisible());
    const int spacing = ConsoleMetrics::instance()->property("stripBlockSpacing").toInt();
    QQuickItem* eq = child(solo, "eqBlock");
    EXPECT_DOUBLE_EQ(child(solo, "stripContainer")->y(), eq->y() + eq->height() + spacing)
        << "a solo strip's list starts right below the EQ block";

    EXPECT_EQ(stripOf(position(group()))->objectName(), QStringLiteral("controlGroupStrip"));

    // While a session loads, the strips that already exist let go of their list models, so the
    // lists do not follow rows that are being replaced.
    unshownEngine().uiModel().session()->setProperty("sessionLoading", true);
    EXPECT_EQ(child(input, "auxList")->property("model").value<QObject*>(), nullptr);
    EXPECT_EQ(child(aux, "memberList")->property("model").value<QObject*>(), nullptr);
}

TEST_F(ChannelDelegateTest, AutomixerBlockIsOnInputStripsOnlyWhileAMixerIsOn)
{
    QQuickItem* input = position(channel(0));
    QQuickItem* aux = position(firstOfType(KestruneTypes::StripTypeAux));
    QQuickItem* amm = child(input, "ammBlock");
    EXPECT_FALSE(amm->isVisible());
    // Hidden is not enough: the block must also give up its height, or the strip would show a gap.
    EXPECT_EQ(amm->height(), 0);
    automixer.setMixerAEnabled(true);
    EXPECT_TRUE(amm->isVisible());
    EXPECT_GT(amm->height(), 0);
    EXPECT_FALSE(child(aux, "ammBlock")->isVisible());
    // With A off and B on the block is still there, so either mixer is enough.
    automixer.setMixerAEnabled(false);
    automixer.setMixerBEnabled(true);
    EXPECT_TRUE(amm->isVisible());
}

TEST_F(ChannelDelegateTest, UnderScreenRotaryActsOnTheRotaryTargetOfTheStrip)
{
    QQuickItem* input = position(channel(0));
    QObject* rotary = binding(input, "underScreenRotary");
    ASSERT_NE(rotary, nullptr);
    EXPECT_TRUE(rotary->property("active").toBool());
    UserInterface::Channel* strip = channel(0);
    QObject* trimOwner = strip->property("input").value<QObject*>();

    // For each block the pattern is the same: select it, turn by some steps and compare the value,
    // then press where the block has a press action. Later cases rely on the earlier ones only for
    // having left the rotary released.
    selectBlock(Block::InputBlock);
    EXPECT_EQ(rotary->property("color").value<QColor>(), ConsoleColors::instance()->inputBlockLed());
    turn(rotary, 2);
    EXPECT_FLOAT_EQ(trimOwner->property("trim").toFloat(), 1.0f) << "no socket gain: the trim moves by half a dB a step";

    selectBlock(Block::EQBlock);
    QObject* passBand = strip->property("eq").value<QObject*>()->property("passBand").value<QObject*>();
    const float frequency = passBand->property("highPassFrequency").toFloat();
    // Frequency moves by ratio: one step multiplies it by 1.05. The tolerance is a thousandth of
    // the starting value, so it fits any starting frequency.
    turn(rotary, 1);
    EXPECT_NEAR(passBand->property("highPassFrequency").toFloat(), frequency * 1.05f, frequency * 0.001f);
    const bool highPass = passBand->property("highPassEnabled").toBool();
    pressRotary(rotary);
    EXPECT_EQ(passBand->property("highPassEnabled").toBool(), !highPass);

    selectBlock(Block::Dynamics2Block);
    QObject* keyed = strip->property("keyedDynamics").value<QObject*>();
    QObject* processor = keyed->property("processor").value<QObject*>();
    const float threshold = processor->property("threshold").toFloat();
    // Five steps down lower the threshold by 1, which makes 0.2 a step.
    turn(rotary, -5);
    EXPECT_NEAR(processor->property("threshold").toFloat(), threshold - 1.0f, 1e-4);
    const bool keyedOn = keyed->property("enabled").toBool();
    pressRotary(rotary);
    EXPECT_EQ(keyed->property("enabled").toBool(), !keyedOn);

    selectBlock(Block::Dynamics1Block);
    QObject* multi = strip->property("multiDynamics").value<QObject*>();
    const bool multiOn = multi->property("enabled").toBool();
    pressRotary(rotary);
    EXPECT_EQ(multi->property("enabled").toBool(), !multiOn);

    selectBlock(Block::AmmBlock);
    Kestrune::UI::ChannelAutoMixer* amm = strip->channelAutomixer();
    amm->setAutomixerWeight(-10);
    // One step is 1 here: -10 and three steps give -7.
    turn(rotary, 3);
    EXPECT_FLOAT_EQ(amm->automixerWeight(), -7.0f);
    pressRotary(rotary);
    EXPECT_FLOAT_EQ(amm->automixerWeight(), 0.0f) << "the press resets the weight";

    selectBlock(Block::OutputBlock);
    EXPECT_EQ(rotary->property("color").value<QColor>(), ConsoleColors::instance()->channelColor(KestruneTypes::StripTypeInput));
    QObject* pan = strip->property("output").value<QObject*>()->property("pan").value<QObject*>();
    // The balance moves by one a step, so seven steps from the centre give 7.
    turn(rotary, 7);
    EXPECT_FLOAT_EQ(pan->property("balance").toFloat(), 7.0f);
    pressRotary(rotary);
    EXPECT_FLOAT_EQ(pan->property("balance").toFloat(), 0.0f) << "the toggle brings a right pan to the centre";

    // Touch is passed on in both directions, so a channel does not stay marked as touched once the
    // hand is gone.
    rotary->setProperty("touched", true);
    EXPECT_TRUE(strip->rotaryTouched());
    rotary->setProperty("touched", false);
    EXPECT_FALSE(strip->rotaryTouched());
}

TEST_F(ChannelDelegateTest, KindsAStripDoesNotServeLeaveTheRotaryWithoutEffectAndItsLedDark)
{
    UserInterface::ControlGroupChannel* cg = group();
    QQuickItem* view = position(cg);
    QObject* rotary = binding(view, "underScreenRotary");
    const float gain = cg->faderGain();
    for (Block::Type type : {Block::InputBlock, Block::EQBlock, Block::Dynamics1Block, Block::AuxBlock,
                             Block::AmmBlock, Block::OutputBlock}) {
        // A dark LED is checked by its alpha of 0, whatever the other colour parts hold. Each
        // block is also turned and pressed, to show that a dark rotary does nothing.
        selectBlock(type);
        EXPECT_EQ(rotary->property("color").value<QColor>().alpha(), 0) << "block " << type;
        turn(rotary, 3);
        pressRotary(rotary);
    }
    // Compared once after all blocks, so a change slipped in by any of them would show here.
    EXPECT_FLOAT_EQ(cg->faderGain(), gain);

    UserInterface::Channel* solo = firstOfType(KestruneTypes::StripTypeSolo);
    QObject* soloRotary = binding(position(solo), "underScreenRotary");
    // The solo strip hides its dynamics blocks, and the rotary follows suit; its EQ block is shown
    // and lights the LED as on other strips.
    selectBlock(Block::Dynamics1Block);
    EXPECT_EQ(soloRotary->property("color").value<QColor>().alpha(), 0);
    selectBlock(Block::EQBlock);
    EXPECT_EQ(soloRotary->property("color").value<QColor>(), ConsoleColors::instance()->eqBlockLed());
}

TEST_F(ChannelDelegateTest, AuxRotaryPansStereoSendsOnTheFadersAndStepsTheLevelOtherwise)
{
    QQuickItem* view = position(channel(0));
    QObject* rotary = binding(view, "underScreenRotary");
    UserInterface::ChannelBusSend* send = inputSend(0, 0);
    // The send is picked by its row in the aux list, and the position resolves that row on its own
    // channel; the assertion below makes sure it is the send under test.
    content()->setProperty("selectedAuxIndex", 0);
    selectBlock(Block::AuxBlock);
    ASSERT_EQ(view->property("selectedSend").value<QObject*>(), send);
    EXPECT_EQ(rotary->property("color").value<QColor>(), ConsoleColors::instance()->auxBlockLed());

    struct Case { float level; int factor; };
    // The step on the fader law is 1 near zero and 2 at -10, the same rule the wheel in the aux
    // list follows.
    for (const Case& c : {Case{0.2f, 1}, Case{-10.0f, 2}}) {
        send->setGain(c.level);
        const float level = send->level();
        turn(rotary, 1);
        // Positions on the fader law: 0.2 dB is 402, -10 dB is 260.
        const int position = c.level > 0 ? 402 : 260;
        // Worked through: from 0.2 dB, position 402 goes to 403 and (403 - 400) * 5 / 60 gives
        // 0.25 dB. From -10 dB, position 260 goes to 262 and 2 * 5 / 60 - 10 gives about -9.83 dB.
        const float expected = c.level > 0 ? (position + c.factor - 400) * 5.0f / 60.0f
                                           : (position + c.factor - 260) * 5.0f / 60.0f - 10.0f;
        EXPECT_NEAR(send->level(), expected, 1e-4) << "from " << level;
    }

    const bool on = send->enabled();
    pressRotary(rotary);
    EXPECT_EQ(send->enabled(), !on);

    // The aux block is already selected, so turning on the preference moves the sends to the
    // faders at once, with no new selection.
    preferences()->enableAuxesToFaders(true);
    ASSERT_EQ(content()->property("faderControlTarget").toInt(), int(Block::AuxBlock));
    const float level = send->level();
    turn(rotary, 4);
    EXPECT_FLOAT_EQ(send->level(), level) << "a mono send does nothing while sends are on the faders";
}

TEST_F(ChannelDelegateTest, MuteAndSoloButtonsWithTheirLeds)
{
    QQuickItem* view = position(channel(0));
    QObject* muteLed = binding(view, "muteLed");
    QObject* soloLed = binding(view, "soloLed");
    pressButton(binding(view, "muteButton"));
    EXPECT_TRUE(channel(0)->muteEnabled());
    EXPECT_TRUE(muteLed->property("on").toBool());
    // A mute made with the button lights the LED steadily; the flash stays off.
    EXPECT_FALSE(muteLed->property("flash").value<QObject*>()->property("enabled").toBool());
    pressButton(binding(view, "soloButton"));
    EXPECT_TRUE(channel(0)->soloEnabled());
    EXPECT_TRUE(soloLed->property("on").toBool());

    // With this preference a solo also selects its channel. The second position is used so that
    // the selection must come from this press.
    preferences()->setSoloSelectsChannel(true);
    QQuickItem* second = position(channel(1));
    pressButton(binding(second, "soloButton"));
    EXPECT_EQ(unshownEngine().uiModel().property("currentSelection").value<QObject*>(), channel(1));
}

TEST_F(ChannelDelegateTest, ControlGroupSoloOpensTheSpillThirtyMillisecondsLaterAndClosesOnlyItsOwn)
{
    UserInterface::ControlGroupChannel* cg = group();
    // The group gets a member and a spill selection before the solo, so that there is something to
    // spill.
    cg->addChannel(channel(0));
    cg->addSpillSelection(channel(0));
    preferences()->setSoloSoloesCgMembers(true);
    preferences()->setSoloOpensCgSpill(true);
    QQuickItem* view = position(cg);
    QObject* window = unshownEngine().window();

    pressButton(binding(view, "soloButton"));
    EXPECT_TRUE(cg->soloEnabled());
    // No events have been processed since the press, so the timer cannot have fired yet; the next
    // line then lets it run.
    EXPECT_FALSE(window->property("showCGSpill").toBool()) << "the spill waits for its timer";
    QTRY_VERIFY_WITH_TIMEOUT(window->property("showCGSpill").toBool(), 500);

    // Another group's spill is shown: unsoloing leaves it.
    unshownEngine().uiModel().setProperty("cgSpillModel", QVariant::fromValue<QObject*>(nullptr));
    // The null model means that the spill on show is not this group's, so its unsolo has no right
    // to close it.
    pressButton(binding(view, "soloButton"));
    EXPECT_FALSE(cg->soloEnabled());
    // Waits well past the thirty milliseconds, so that a delayed close would be seen too.
    QTest::qWait(100);
    EXPECT_TRUE(window->property("showCGSpill").toBool());

    // Soloing again puts this group's model back, and now the unsolo does close the spill.
    pressButton(binding(view, "soloButton"));
    QTRY_VERIFY_WITH_TIMEOUT(unshownEngine().uiModel().property("cgSpillModel").value<QObject*>() != nullptr, 500);
    pressButton(binding(view, "soloButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->property("showCGSpill").toBool(), 500);

    QObject* flash = binding(view, "muteLed")->property("flash").value<QObject*>();
    // The mute LED of a control group flashes at twice the slow time of the metrics, read from
    // there so the test follows a change of it.
    EXPECT_EQ(flash->property("interval").toInt(), 2 * ConsoleMetrics::instance()->property("slowTime").toInt());
}

TEST_F(ChannelDelegateTest, AtMostOneFaderBindingIsActiveAndEachMovesItsValue)
{
    QQuickItem* view = position(channel(0));
    QObject* gain = binding(view, "gainFader");
    QObject* aux = binding(view, "auxFader");
    QObject* weight = binding(view, "weightFader");
    // Lists the gain, aux and weight faders in that order; comparing all three at once catches two
    // faders being active together.
    auto actives = [&] {
        return QVector<bool>{gain->property("active").toBool(), aux->property("active").toBool(),
                             weight->property("active").toBool()};
    };
    EXPECT_EQ(actives(), (QVector<bool>{true, false, false}));
    // Both directions are checked: a gain set on the channel shows as the fader's value, and a
    // moved fader sets the channel's gain.
    channel(0)->setFaderGain(-12);
    EXPECT_DOUBLE_EQ(gain->property("value").toDouble(), -12.0);
    moveFader(gain, -3.0);
    EXPECT_FLOAT_EQ(channel(0)->faderGain(), -3.0f);
    touchFader(gain, true);
    EXPECT_TRUE(channel(0)->faderTouched());
    EXPECT_TRUE(view->property("faderTouched").toBool());
    // Let go here, because the weight fader's touch is checked on the same channel at the end and
    // must start from untouched.
    touchFader(gain, false);

    // The preference, the aux row and the aux block are all set before the aux fader is expected
    // to take over from the gain fader.
    preferences()->enableAuxesToFaders(true);
    content()->setProperty("selectedAuxIndex", 1);
    selectBlock(Block::AuxBlock);
    EXPECT_EQ(actives(), (QVector<bool>{false, true, false}));
    UserInterface::ChannelBusSend* send = inputSend(0, 1);
    moveFader(aux, -8.0);
    EXPECT_FLOAT_EQ(send->level(), -8.0f);
    // On the aux fader a touch belongs to the send, not to the channel as with the gain and weight
    // faders.
    EXPECT_EQ(aux->property("touchTarget").value<QObject*>(), send);

    // The bus and control-group strips keep their gain faders.
    QQuickItem* bus = position(firstOfType(KestruneTypes::StripTypeAux));
    EXPECT_TRUE(binding(bus, "gainFader")->property("active").toBool());
    EXPECT_FALSE(binding(bus, "auxFader")->property("active").toBool());

    // The aux preference is still on, so it is the selected block that decides between the aux and
    // the weight fader.
    preferences()->setAutomixerWeightsOnFaders(true);
    selectBlock(Block::AmmBlock);
    EXPECT_EQ(actives(), (QVector<bool>{false, false, true}));
    EXPECT_EQ(weight->property("conversionMode").toInt(), 2);
    moveFader(weight, -20.0);
    EXPECT_FLOAT_EQ(channel(0)->channelAutomixer()->automixerWeight(), -20.0f);
    touchFader(weight, true);
    EXPECT_TRUE(channel(0)->faderTouched()) << "the weight fader's touch reaches the channel";
    touchFader(weight, false);
}

TEST_F(ChannelDelegateTest, GainFaderLocksForAGangLockOrAMuteGroupAndFollowsTheFaderMode)
{
    UserInterface::ControlGroupChannel* cg = group();
    QQuickItem* view = position(cg);
    QObject* lock = binding(view, "gainFader")->property("lock").value<QObject*>();
    EXPECT_FALSE(lock->property("enabled").toBool());
    cg->setFaderGain(-4);
    cg->setControlMode(UserInterface::ControlGroupControlMode::MuteGroup);
    // A control group switched to a mute group has its fader locked, and the lock holds it at the
    // group's current gain.
    EXPECT_TRUE(lock->property("enabled").toBool());
    EXPECT_DOUBLE_EQ(lock->property("value").toDouble(), cg->faderGain());

    QObject* gain = binding(position(channel(0)), "gainFader");
    EXPECT_EQ(gain->property("mode").toInt(), 1) << "protected";
    // The setting and the binding count in opposite ways: a faderMode of 1 gives mode 0. The
    // binding follows the change without the position being built again.
    unshownEngine().settings().setProperty("faderMode", 1);
    EXPECT_EQ(gain->property("mode").toInt(), 0) << "free";
}

TEST_F(ChannelDelegateTest, SoloingAnAuxBusPutsTheFirstInputsSendToItOnTheFaders)
{
    auto* bus = qobject_cast<UserInterface::BusChannel*>(firstOfType(KestruneTypes::StripTypeAux));
    ASSERT_NE(bus, nullptr);
    UserInterface::FilteredChannelBusSends* sends = channels->firstInputChannel()->sends()->auxSends();
    // The content keeps the aux as a row in the sends list, so the bus is translated to a row by
    // comparing bus ids. The first input must have a send to this bus, as the search ends on
    // finding it.
    int match = 0;
    while (sends->sendAt(match)->busId() != bus->busId())
        ++match;
    preferences()->setSoloAssignsAuxesToFaders(true);
    preferences()->enableAuxesToFaders(true);
    // The returned item is not needed; the position just has to exist while the bus is soloed and
    // unsoloed.
    position(bus);

    bus->setSoloEnabled(true);
    EXPECT_EQ(content()->property("selectedAuxIndex").toInt(), match);
    EXPECT_EQ(content()->property("selectedBlockType").toInt(), int(Block::AuxBlock));
    EXPECT_TRUE(content()->property("soloAssignedAuxesToFaders").toBool());
    EXPECT_EQ(content()->property("faderControlTarget").toInt(), int(Block::AuxBlock));

    // The next aux is chosen by hand in between, so the unsolo finds a selection that is not its
    // own and leaves it.
    content()->setProperty("selectedAuxIndex", match + 1);
    bus->setSoloEnabled(false);
    EXPECT_EQ(content()->property("selectedAuxIndex").toInt(), match + 1) << "another aux's selection stays";
    content()->setProperty("selectedAuxIndex", match);
    // With its own row selected again, soloing and unsoloing the bus undoes the assignment: no aux
    // is selected, shown as -1, and the surface returns to the output block.
    bus->setSoloEnabled(true);
    bus->setSoloEnabled(false);
    EXPECT_EQ(content()->property("selectedAuxIndex").toInt(), -1);
    EXPECT_EQ(content()->property("selectedBlockType").toInt(), int(Block::OutputBlock));
}

} // namespace
