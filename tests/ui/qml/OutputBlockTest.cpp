/*
 * Drives the full and the small output block, both built from QML text, against a core session and
 * reads back what their items show. A change usually enters at the core object in session.inputs,
 * travels through the facade the block is bound to, and is then checked on an item looked up by
 * name. Steps inside a test build on each other: the untouched state comes first, and later checks
 * rely on what was set before them. Views that are just read come from unshown(), while the wheel
 * test uses scene(), through which it sends input events.
 */
#include "common/ValueChangeReason.h"
#include "core/console/IBusChannel.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/processing/IPanner.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/FaderResponseCurve.h"
#include "ui/strip/Channel.h"
#include "ui/strip/Input.h"
#include "ui/strip/LcrMeter.h"
#include "ui/strip/Output.h"
#include "ui/strip/StereoMeter.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

class OutputBlockTest : public ConsoleViewFixture
{
protected:
    static QQuickItem* child(QQuickItem* view, const char* name) { return ProgramViewScene::item(view, name); }
    // A missing meter item gives null, and so does a model property that holds no QObject, so a
    // failed lookup ends in a failed comparison with the expected meter instead of a crash.
    static QObject* modelOf(QQuickItem* meter) { return meter ? meter->property("model").value<QObject*>() : nullptr; }
};

TEST_F(OutputBlockTest, ShowsNameTotalGainMuteSoloAndControlGroupMarksOfTheCore)
{
    QQuickItem* view = unshown(R"(
        OutputBlock {
            width: 120; height: 200
            channel: channels.at(0)
            faderSafe: channel.safes.faderSafeEnabled
            muteSafe: channel.safes.muteSafeEnabled
            hasBusAssigns: channel.sends.hasBusAssigns
        }
    )");
    ASSERT_NE(view, nullptr);
    QQuickItem* name = child(view, "outputName");
    QQuickItem* gain = child(view, "totalGain");
    QQuickItem* bar = child(view, "muteSoloIndicator");
    QQuickItem* safe = child(view, "outputSafe");
    QQuickItem* controlGroup = child(view, "controlGroupIcon");
    ASSERT_TRUE(name && gain && bar && safe && controlGroup);
    EXPECT_EQ(textOf(name), channel(0)->name());
    // These marks have to be hidden before anything is changed; otherwise the visible checks
    // further down would prove nothing.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(safe->isVisible());
    EXPECT_FALSE(controlGroup->isVisible());
    EXPECT_FALSE(child(view, "gangColourBar")->isVisible());
    EXPECT_FALSE(child(view, "outputPannerLoader")->property("active").toBool()) << "no panner unless asked";

    // The changes are made on the core object behind channels.at(0), not on the facade, so each
    // text or mark has to follow by notification and bindings alone.
    KestruneCore::IInputChannel* core = session.inputs.front();
    core->setName(QStringLiteral("Kick In"));
    EXPECT_EQ(textOf(name), QStringLiteral("Kick In"));
    core->setFaderGain(-12.5f);
    EXPECT_EQ(textOf(gain), QStringLiteral("-12.5 dB"));

    core->setMuted(true);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(colorOf(bar), ConsoleColors::instance()->red());
    // Mute is still on at this point, so the change from red to green shows that solo wins over
    // mute in the bar's colour.
    core->setSoloed(true);
    EXPECT_EQ(colorOf(bar), ConsoleColors::instance()->green());

    // Just the mute scope is passed here. The block is bound to both the fader and the mute flag,
    // and the mark has to appear without the fader scope being named.
    recallSafes(channel(0), {FakeChannelLoadScopeData::ChannelMuteData});
    EXPECT_TRUE(safe->isVisible());

    core->addToControlGroup(session.groups.front());
    EXPECT_TRUE(controlGroup->isVisible());
}

TEST_F(OutputBlockTest, MeterGroupShowsTheOutputSidesTheMastersCentreOrTheInputMetersWhenAsked)
{
    QQuickItem* input = unshown("OutputBlock { width: 120; height: 200; channel: channels.at(0) }");
    // Same channel and size as the block above; the one difference is showInputMeters, so a
    // different meter model can come from that switch alone.
    QQuickItem* inputMetersShown =
        unshown("OutputBlock { width: 120; height: 200; channel: channels.at(0); showInputMeters: true }");
    QQuickItem* master = unshown("OutputBlock { width: 120; height: 200; channel: channels.masterChannel() }");
    ASSERT_TRUE(input && inputMetersShown && master);

    auto* outputMeter = qobject_cast<UserInterface::StereoMeter*>(channel(0)->output()->meter());
    ASSERT_NE(outputMeter, nullptr);
    QQuickItem* group = child(input, "outputMeters");
    ASSERT_NE(group, nullptr);
    // The meters are compared by object identity, not by level, so no level has to be sent and two
    // sides with equal levels cannot be mistaken for each other.
    EXPECT_EQ(modelOf(child(group, "leftMeter")), outputMeter->leftMeter());
    EXPECT_EQ(modelOf(child(group, "rightMeter")), outputMeter->rightMeter());
    EXPECT_FALSE(child(group, "centreMeter")->isVisible());

    auto* inputMeter = qobject_cast<UserInterface::StereoMeter*>(channel(0)->input()->meter());
    ASSERT_NE(inputMeter, nullptr);
    QQuickItem* inputGroup = child(inputMetersShown, "outputMeters");
    EXPECT_EQ(modelOf(child(inputGroup, "leftMeter")), inputMeter->leftMeter());
    EXPECT_EQ(modelOf(child(inputGroup, "rightMeter")), inputMeter->rightMeter());

    UserInterface::Channel* masterFacade = channels->masterChannel();
    auto* masterMeter = qobject_cast<UserInterface::LcrMeter*>(masterFacade->output()->meter());
    ASSERT_NE(masterMeter, nullptr) << "the master's output meter has a centre";
    // The mode changes after the master block has been built, so the centre meter has to appear
    // through a binding and not just at creation.
    masterFacade->setStereoMode(UserInterface::Channel::LCR);
    QQuickItem* centre = child(child(master, "outputMeters"), "centreMeter");
    EXPECT_TRUE(centre->isVisible());
    EXPECT_EQ(modelOf(centre), masterMeter->centerMeter());

    QQuickItem* group60 = unshown("OutputBlock { width: 120; height: 200; channel: channels.at(0); showMeter: false }");
    EXPECT_FALSE(child(group60, "outputMeters")->isVisible());
}

TEST_F(OutputBlockTest, ControlWheelMovesTheFaderAlongItsLawAndControlAltWheelThePan)
{
    // No meters or panner in the window: they would make the shared textures.
    auto scene = this->scene(R"(
        OutputBlock {
            objectName: "block"
            width: 120; height: 200
            showMeter: false
            channel: channels.at(0)
        }
    )");
    ASSERT_TRUE(scene->isReady());
    const QPoint centre = ControlScene::centreOf(scene->item("block"));
    KestruneCore::IInputChannel* core = session.inputs.front();
    core->setFaderGain(-10);
    // The gain is read back instead of reusing -10, so the expected values start from what the
    // core actually holds.
    const float before = core->faderGain();

    EXPECT_FALSE(scene->wheel(centre, QPoint(0, 120))) << "without Control the wheel passes on";
    EXPECT_FLOAT_EQ(core->faderGain(), before);

    EXPECT_TRUE(scene->wheel(centre, QPoint(0, 120), {}, Qt::ControlModifier));
    // One wheel notch, 120 units, counts as one step on the response curve. The check against the
    // old gain below keeps the test from passing on a curve that returns its input.
    const float up = Common::FaderResponseCurve::instance().calculateOffset(before, 1);
    EXPECT_NEAR(core->faderGain(), up, 1e-4);
    EXPECT_GT(up, before);
    EXPECT_TRUE(scene->wheel(centre, QPoint(0, -120), {}, Qt::ControlModifier));
    // The way down is computed from the raised gain and not expected to land on the starting
    // value, so the curve need not be exactly reversible.
    EXPECT_NEAR(core->faderGain(), Common::FaderResponseCurve::instance().calculateOffset(up, -1), 1e-4);

    const float faderGain = core->faderGain();
    EXPECT_TRUE(scene->wheel(centre, QPoint(0, 120), {}, Qt::ControlModifier | Qt::AltModifier));
    // One notch with both keys held moves the balance from 0 to 0.01, and the fader has to stay
    // where the previous steps left it.
    EXPECT_NEAR(core->panner()->balance(), 0.01, 1e-6);
    EXPECT_FLOAT_EQ(core->faderGain(), faderGain);
    // Two notches down from 0.01 end at -0.01, so the pan is also seen to cross the centre.
    EXPECT_TRUE(scene->wheel(centre, QPoint(0, -120), {}, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_TRUE(scene->wheel(centre, QPoint(0, -120), {}, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_NEAR(core->panner()->balance(), -0.01, 1e-6);
}

TEST_F(OutputBlockTest, PannerShowsTheOutputPanWithItsSafeFlag)
{
    QQuickItem* view = unshown(R"(
        OutputBlock {
            width: 120; height: 200
            channel: channels.at(0)
            showPanner: true
            showPannerValue: true
            panSafe: channel.safes.panSafeEnabled
        }
    )");
    ASSERT_NE(view, nullptr);
    QQuickItem* panner = child(view, "outputPanner");
    ASSERT_NE(panner, nullptr);
    EXPECT_TRUE(panner->isVisible());
    EXPECT_EQ(textOf(child(panner, "pannerValue")), QStringLiteral("Centre"));
    // The core balance of -0.4 becomes -40 on the panner, and the text drops the sign and reads
    // 40%. The tolerance is there because -0.4 has no exact float value.
    session.inputs.front()->panner()->balanceProperty.setValue(-0.4f, false,
                                                              Kestrune::Common::ValueChangeReason::Direct);
    EXPECT_NEAR(panner->property("value").toDouble(), -40, 1e-4);
    EXPECT_EQ(textOf(child(panner, "pannerValue")), QStringLiteral("40%"));
    EXPECT_FALSE(panner->property("safe").toBool());
    recallSafes(channel(0), {FakeChannelLoadScopeData::PanData});
    EXPECT_TRUE(panner->property("safe").toBool());
}

TEST_F(OutputBlockTest, SmallBlockShowsNameMuteOrSoloBarAndTheGivenMeters)
{
    QQuickItem* view = unshown(R"(
        SmallOutputBlock {
            width: 120; height: 60
            channel: channels.at(0)
            meterModel: channel.output.meter
        }
    )");
    ASSERT_NE(view, nullptr);
    QQuickItem* bar = child(view, "smallMuteSoloIndicator");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(textOf(child(view, "smallOutputName")), channel(0)->name());
    auto* meter = qobject_cast<UserInterface::StereoMeter*>(channel(0)->output()->meter());
    ASSERT_NE(meter, nullptr);
    QQuickItem* meters = child(view, "smallOutputMeters");
    EXPECT_EQ(modelOf(child(meters, "leftMeter")), meter->leftMeter());
    EXPECT_EQ(modelOf(child(meters, "rightMeter")), meter->rightMeter());

    EXPECT_FALSE(bar->isVisible());
    session.inputs.front()->setSoloed(true);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(colorOf(bar), ConsoleColors::instance()->green());
    // Solo is cleared before mute is set, so the red bar stands for mute alone. The other order
    // would bring the rule for both at once into play.
    session.inputs.front()->setSoloed(false);
    session.inputs.front()->setMuted(true);
    EXPECT_EQ(colorOf(bar), ConsoleColors::instance()->red());
    session.inputs.front()->setName(QStringLiteral("Snare Top"));
    EXPECT_EQ(textOf(child(view, "smallOutputName")), QStringLiteral("Snare Top"));
}

} // namespace
