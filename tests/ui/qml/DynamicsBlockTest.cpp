/*
 * Tests the small dynamics blocks of a channel strip and the compressor meter. Each test shows one
 * QML item bound to the first channel, changes the core's dynamics and reads the resulting texts,
 * colours and positions. In the other direction, a wheel turn with Control held over a block must
 * move the thresholds of the processors that the current mode uses. As every mode has its own
 * processor settings, a test selects the mode first and sets ratios and thresholds afterwards.
 */
#include "tests/ui/qml/DynamicsViewFixture.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Channel.h"
#include "ui/strip/KeyedDynamics.h"

#include <QQuickItem>
#include <QTest>

namespace {

using KestruneCore::KeyedDynamicsMode;
using KestruneCore::MultiBandDynamicsMode;

using DynamicsBlockTest = DynamicsViewFixture;

QColor colourOf(const QQuickItem* item)
{
    // The property is read by name, so the helper works for any item that has a colour, text or
    // rectangle; for an item without one it returns an invalid colour.
    return item->property("color").value<QColor>();
}

TEST_F(DynamicsBlockTest, MultibandBlockShowsTheSingleBandRatioOrTheBandMetersByMode)
{
    auto scene = this->scene(R"(
        Dynamics1Block {
            objectName: "block"
            width: 120; height: 60
            shades: ["#101010", "#202020", "#303030"]
            multiDynamics: channels.at(0).multiDynamics
        }
    )");
    ASSERT_TRUE(scene->isReady());
    KestruneCore::IMultiBandDynamics* multi = coreMulti();
    // The mode comes before the ratio, since the ratio belongs to the processor of the mode that
    // is current when it is set.
    multi->setMode(MultiBandDynamicsMode::SingleBandCompressor);
    multi->firstProcessor()->setRatio(4.25f);

    EXPECT_EQ(textOf(scene->item("dynamicsModeName")), QStringLiteral("Comp"));
    // One decimal, with a tie rounded up: 4.25 can be held exactly as a float and still must show
    // as 4.3.
    EXPECT_EQ(textOf(scene->item("dynamicsValue")), QStringLiteral("4.3:1"));
    ASSERT_NE(scene->item("compressorBlockMeters"), nullptr);

    multi->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_EQ(textOf(scene->item("dynamicsModeName")), QStringLiteral("MultiBand"));
    // Three bands have three ratios, so the block shows no single value in this mode.
    EXPECT_EQ(textOf(scene->item("dynamicsValue")), QString());
    QQuickItem* meters = scene->item("multibandBlockMeters");
    ASSERT_NE(meters, nullptr);
    // A band threshold at the meter's floor leaves its mark out; the others sit on the scale.
    multi->firstProcessor()->setThreshold(-60.0f);
    multi->secondProcessor()->setThreshold(-30.0f);
    multi->thirdProcessor()->setThreshold(-15.0f);
    QQuickItem* low = ProgramViewScene::item(meters, "multibandThresholdMark0");
    QQuickItem* mid = ProgramViewScene::item(meters, "multibandThresholdMark1");
    QQuickItem* high = ProgramViewScene::item(meters, "multibandThresholdMark2");
    ASSERT_TRUE(low && mid && high);
    EXPECT_FALSE(low->isVisible());
    EXPECT_TRUE(mid->isVisible() && high->isVisible());
    // The scale runs from -60 to 0 dB, so -30 belongs in the middle of the meter, within half a
    // pixel.
    EXPECT_NEAR(mid->x() + mid->width() / 2, meters->width() / 2, 0.5);
    EXPECT_EQ(colourOf(mid), ConsoleColors::instance()->multiband2());
    EXPECT_EQ(colourOf(high), ConsoleColors::instance()->multiband3());
    // Gain reduction bars: high band on top.
    EXPECT_LT(ProgramViewScene::item(meters, "multibandGainReduction2")->mapToScene({0, 0}).y(),
              ProgramViewScene::item(meters, "multibandGainReduction0")->mapToScene({0, 0}).y());
}

TEST_F(DynamicsBlockTest, ControlWheelMovesTheThresholdsTheModeUses)
{
    auto scene = this->scene(R"(
        Dynamics1Block {
            objectName: "block"
            width: 120; height: 60
            multiDynamics: channels.at(0).multiDynamics
        }
    )");
    ASSERT_TRUE(scene->isReady());
    KestruneCore::IMultiBandDynamics* multi = coreMulti();
    const QPoint centre = ControlScene::centreOf(scene->item("block"));

    // Each mode keeps its own processor settings.
    multi->setMode(MultiBandDynamicsMode::SingleBandCompressor);
    // One wheel notch is 120 units and moves the threshold by 1 dB, here from -20 to -19.
    band(0)->setThreshold(-20.0f);
    EXPECT_TRUE(scene->wheel(centre, QPoint(0, 120), {}, Qt::ControlModifier));
    EXPECT_FLOAT_EQ(band(0)->threshold(), -19.0f);

    multi->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    // Three different thresholds show that the wheel shifts each band by 1 dB and keeps their
    // spacing, instead of setting them to one value: -20, -21 and -22 become -21, -22 and -23.
    for (int i = 0; i < 3; ++i)
        band(i)->setThreshold(-20.0f - float(i));
    EXPECT_TRUE(scene->wheel(centre, QPoint(0, -120), {}, Qt::ControlModifier));
    EXPECT_FLOAT_EQ(band(0)->threshold(), -21.0f);
    EXPECT_FLOAT_EQ(band(1)->threshold(), -22.0f);
    EXPECT_FLOAT_EQ(band(2)->threshold(), -23.0f);

    // Without Control the wheel is left to the strip.
    EXPECT_FALSE(scene->wheel(centre, QPoint(0, 120)));
    EXPECT_FLOAT_EQ(band(1)->threshold(), -22.0f);
}

TEST_F(DynamicsBlockTest, HeaderIsLightWhileOnElseDarkOnAnActiveStripElseGrey)
{
    auto scene = this->scene(R"(
        Dynamics2Block {
            objectName: "block"
            width: 120; height: 60
            keyedDynamics: channels.at(0).keyedDynamics
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* block = scene->item("block");
    QQuickItem* name = scene->item("dynamicsModeName");
    // Starts from a known off state, as the first two colours apply just while the dynamics are
    // off.
    coreKeyed()->setEnabled(false);
    ConsoleColors* colors = ConsoleColors::instance();

    EXPECT_EQ(colourOf(name), colors->lightGrey());
    EXPECT_EQ(block->property("arrowName").toString(), QStringLiteral("lightgrey-arrow"));
    block->setProperty("active", true);
    EXPECT_EQ(colourOf(name), colors->meterBackground());
    EXPECT_EQ(block->property("arrowName").toString(), QStringLiteral("meterbackground-arrow"));
    // The strip is still active at this point, so the light text proves that being on takes
    // precedence over the active strip's dark text.
    coreKeyed()->setEnabled(true);
    EXPECT_EQ(colourOf(name), colors->lightText());
    EXPECT_EQ(colourOf(scene->item("dynamicsValue")), colors->lightText());
    EXPECT_EQ(block->property("arrowName").toString(), QStringLiteral("white-arrow"));

    EXPECT_FALSE(scene->item("dynamicsSafeCircle")->isVisible());
    // Set on the channel's own dynamics object and not through the core accessor used above; the
    // circle must follow it.
    channel(0)->keyedDynamics()->enableSafe(true);
    EXPECT_TRUE(scene->item("dynamicsSafeCircle")->isVisible());
}

TEST_F(DynamicsBlockTest, KeyedBlockShowsTheRatioForTheCompressorAndGateLampsOtherwise)
{
    auto scene = this->scene(R"(
        Dynamics2Block {
            objectName: "block"
            width: 120; height: 60
            keyedDynamics: channels.at(0).keyedDynamics
        }
    )");
    ASSERT_TRUE(scene->isReady());
    KestruneCore::IKeyedDynamics* keyed = coreKeyed();
    keyed->setMode(KeyedDynamicsMode::KeyedCompressor);
    // As with the other block, the mode is chosen before its ratio is set.
    keyed->processor()->setRatio(3.0f);
    EXPECT_EQ(textOf(scene->item("dynamicsModeName")), QStringLiteral("Comp"));
    EXPECT_EQ(textOf(scene->item("dynamicsValue")), QStringLiteral("3.0:1"));
    ASSERT_NE(scene->item("compressorBlockMeters"), nullptr);

    keyed->setMode(KeyedDynamicsMode::Gate);
    // The lamps take their lit colours just while the dynamics are on, so this must come before
    // the meter cases below.
    keyed->setEnabled(true);
    EXPECT_EQ(textOf(scene->item("dynamicsModeName")), QStringLiteral("Gate"));
    EXPECT_EQ(textOf(scene->item("dynamicsValue")), QString());
    QQuickItem* closed = scene->item("gateClosedLamp");
    QQuickItem* transition = scene->item("gateTransitionLamp");
    QQuickItem* open = scene->item("gateOpenLamp");
    ASSERT_TRUE(closed && transition && open);
    ConsoleColors* colors = ConsoleColors::instance();
    // The colour of a lamp that is unlit while the gate is on; a switched-off gate uses another
    // one, checked further down.
    const QColor off = colors->channelDarkBg();

    struct Case
    {
        // The raw meter byte fed to the processor, followed by the lamps it must light.
        quint8 meter;
        bool closed, transition, open;
    };
    // Neighbouring lamps overlap as the level falls: 255 lights transition and open, 200
    // transition alone, 135 closed and transition, and 100 closed alone. The failure message
    // prints the byte as an int, since as a quint8 it would come out as a character.
    for (const Case& c : {Case{255, false, true, true}, Case{200, false, true, false}, Case{135, true, true, false},
                          Case{100, true, false, false}}) {
        setMeter(keyed->processor()->meter(), c.meter);
        EXPECT_EQ(colourOf(closed), c.closed ? colors->gateClosed() : off) << int(c.meter);
        EXPECT_EQ(colourOf(transition), c.transition ? colors->gateTransition() : off) << int(c.meter);
        EXPECT_EQ(colourOf(open), c.open ? colors->gateOpen() : off) << int(c.meter);
    }

    // The meter still holds 100, which would light the closed lamp; switching off must grey it
    // along with the other two.
    keyed->setEnabled(false);
    for (QQuickItem* lamp : {closed, transition, open})
        EXPECT_EQ(colourOf(lamp), colors->mediumGrey());

    // The Control wheel moves the processor's threshold.
    keyed->processor()->setThreshold(-30.0f);
    EXPECT_TRUE(scene->wheel(ControlScene::centreOf(scene->item("block")), QPoint(0, 120), {}, Qt::ControlModifier));
    EXPECT_FLOAT_EQ(keyed->processor()->threshold(), -29.0f);
}

TEST_F(DynamicsBlockTest, CompressorMeterMarksTheThresholdOnTheMeterScale)
{
    auto scene = this->scene(R"(
        CompressorMeter {
            objectName: "meter"
            width: 200
            threshold: channels.at(0).keyedDynamics.processor.threshold
            arrowName: "lightgrey-arrow"
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* mark = scene->item("compressorMeterMark");
    QQuickItem* arrow = scene->item("compressorMeterArrow");
    ASSERT_TRUE(mark && arrow);
    for (float threshold : {-60.0f, -30.0f, -15.0f, 0.0f}) {
        coreKeyed()->processor()->setThreshold(threshold);
        // The threshold as a share of the 60 dB scale, stretched over the 200 pixels of the meter:
        // -60 gives 0, -30 gives 100, -15 gives 150 and 0 gives 200. Mark and arrow are compared
        // by their centres, so at either end half of each lies outside the scale.
        const double expected = 200.0 * (threshold + 60.0) / 60.0;
        EXPECT_NEAR(mark->x() + mark->width() / 2, expected, 0.5) << threshold;
        EXPECT_NEAR(arrow->x() + arrow->width() / 2, expected, 0.5) << threshold;
    }
    EXPECT_EQ(arrow->property("source").toUrl(), QUrl(QStringLiteral("qrc:/img/common/lightgrey-arrow")));
}

} // namespace
