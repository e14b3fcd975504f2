/*
 * Tests the larger dynamics controls: the compressor view, curve, timing sliders, gate page, mode
 * pickers and the multiband selector and overview. Most tests bind a QML item to the first
 * channel's dynamics and check both directions: a value set on the core must show on the control,
 * and a press, drag or click must write to the core. A control that is held writes its own value,
 * and once released it follows the core again, so the order of press, check and release matters.
 * The curve and the timing graph are checked on their own, by the numbers they compute.
 */
#include "core/processing/IPassband.h"
#include "tests/ui/qml/DynamicsViewFixture.h"
#include "tests/support/ui/ItemSearch.h"
#include "ui/scene/ConsoleColors.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

using KestruneCore::KeyedDynamicsMode;
using KestruneCore::MultiBandDynamicsMode;

using DynamicsControlsTest = DynamicsViewFixture;

QPoint handleCentre(QQuickItem* under, const char* slider)
{
    QQuickItem* item = findItem(under, QString::fromLatin1(slider));
    // A method that returns a value cannot use the fatal ASSERT macros, so a missing slider is
    // reported here and a null point returned in its place.
    EXPECT_NE(item, nullptr) << slider;
    QQuickItem* handle = item ? findItem(item, QStringLiteral("sliderHandle")) : nullptr;
    return handle ? ControlScene::centreOf(handle) : QPoint();
}

// The input level under a curve's handle.
double curveDb(QQuickItem* curve, QQuickItem* handle)
{
    // The handle's centre as a share of the curve's width, laid over -60 to 0 dB: a centre at half
    // the width gives -30.
    return -60.0 + 60.0 * (handle->x() + handle->width() / 2) / curve->width();
}

TEST_F(DynamicsControlsTest, CompressorBandViewShowsAndWritesTheProcessorOnlyWhileItsControlsAreHeld)
{
    auto scene = this->scene(R"(
        CompressorBandView {
            objectName: "view"
            width: 900; height: 460
            processor: channels.at(0).keyedDynamics.processor
        }
    )",
                             QSize(900, 460));
    ASSERT_TRUE(scene->isReady());
    KestruneCore::IDynamicsProcessor* processor = coreKeyed()->processor();
    processor->setRatio(4.0f);
    processor->setGain(10.0f);
    QQuickItem* view = scene->item("view");

    // Ratio: the core shows on the slider; a drag upward writes a larger ratio.
    QQuickItem* ratio = scene->item("ratioSlider");
    // The slider has to show the core's ratio before the drag, as the drag starts from the
    // handle's place at 4.
    EXPECT_NEAR(number(ratio, "value"), 4.0, 1e-3);
    const QPoint ratioHandle = handleCentre(view, "ratioSlider");
    scene->press(ratioHandle);
    // Sixty pixels up must raise the ratio clearly, but how far depends on the slider's scale, so
    // just a lower limit is checked.
    scene->moveTo(ratioHandle - QPoint(0, 60));
    EXPECT_GT(processor->ratio(), 4.5f);
    scene->release();
    // Released, the slider follows the core again.
    processor->setRatio(2.0f);
    EXPECT_NEAR(number(ratio, "value"), 2.0, 1e-3);

    // Gain: 0..40 dB.
    QQuickItem* gain = scene->item("gainSlider");
    EXPECT_NEAR(number(gain, "value"), 10.0, 1e-3);
    const QPoint gainHandle = handleCentre(view, "gainSlider");
    // Downwards lowers the gain. This drag ends with a release, so the core value set next must
    // show on the slider.
    scene->drag(gainHandle, gainHandle + QPoint(0, 40));
    EXPECT_LT(processor->gain(), 10.0f);
    processor->setGain(30.0f);
    EXPECT_NEAR(number(gain, "value"), 30.0, 1e-3);

    // Knee buttons select the knee; the core's knee checks its button.
    struct Knee
    {
        const char* button;
        int core;
    };
    // Hard comes both first and last: the first click may find the knee already hard, while the
    // last one has to change it back from medium.
    for (const Knee& k : {Knee{"kneeHard", 0}, Knee{"kneeSoft", 2}, Knee{"kneeMed", 1}, Knee{"kneeHard", 0}}) {
        QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(scene->item(k.button)));
        EXPECT_EQ(processor->knee(), k.core) << k.button;
    }
    processor->setKnee(1);
    // The knee is set on the core here, without a click, and the buttons must follow: medium is
    // checked and hard no longer is.
    EXPECT_TRUE(scene->item("kneeMed")->property("checked").toBool());
    EXPECT_FALSE(scene->item("kneeHard")->property("checked").toBool());

    // The threshold handle slides along the curve and writes the threshold under it.
    processor->setThreshold(-30.0f);
    QQuickItem* curve = scene->item("compressorCurve");
    QQuickItem* handle = scene->item("dynamicsCurveThresholdHandle");
    EXPECT_NEAR(handle->x() + handle->width() / 2, curve->width() / 2, 0.5);
    const QPoint at = ControlScene::centreOf(handle);
    // A quarter of the curve's width stands for 15 dB, so the threshold goes from -30 to about
    // -15, safely above the -20 asked for below.
    scene->drag(at, at + QPoint(int(curve->width() / 4), 0));
    EXPECT_GT(processor->threshold(), -20.0f);
    // Compared with where the handle actually ended up, so rounding the drag to whole pixels does
    // not matter.
    EXPECT_NEAR(processor->threshold(), curveDb(curve, handle), 0.01);
    processor->setThreshold(-45.0f);
    // -45 lies 15 dB above the lowest level, a quarter of the 60 dB scale.
    EXPECT_NEAR(handle->x() + handle->width() / 2, curve->width() / 4, 0.5);

    // dB marks every 15 dB from the lowest threshold.
    QStringList marks;
    for (QQuickItem* mark : ControlScene::itemsNamed(view, QStringLiteral("compressorCurveMark")))
        marks << textOf(mark);
    EXPECT_EQ(marks, (QStringList{"-60", "-45", "-30", "-15", "0"}));
}

TEST_F(DynamicsControlsTest, ListenButtonsByKindToggleTheirProcessorsListen)
{
    auto scene = this->scene(R"(
        Column {
            CompressorBandView {
                objectName: "bands"
                width: 900; height: 300
                processor: channels.at(0).multiDynamics.multiBandProcessors[1]
                processors: channels.at(0).multiDynamics.multiBandProcessors
                listenButtons: CompressorBandView.BandListen
            }
            CompressorBandView {
                objectName: "single"
                width: 900; height: 300
                processor: channels.at(0).multiDynamics.singleBandProcessor
                listenButtons: CompressorBandView.NoListen
            }
        }
    )",
                             QSize(900, 600));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* bands = scene->item("bands");
    QQuickItem* single = scene->item("single");
    // The plain listen button stays hidden for both kinds: the first view has a button per band
    // instead, and the second has none.
    EXPECT_FALSE(findItem(bands, "listenButton")->isVisible());
    EXPECT_FALSE(findItem(single, "listenButton")->isVisible());
    EXPECT_EQ(findItem(single, "listenBand0"), nullptr);
    QQuickItem* high = findItem(bands, "listenBand2");
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(textOf(findItem(high, "textButtonText")), QStringLiteral("High"));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(high));
    EXPECT_TRUE(band(2)->listen());
    // Band 1 is the processor the view itself shows, yet the button marked High must act on band 2
    // and leave band 1 alone.
    EXPECT_FALSE(band(1)->listen());
    EXPECT_EQ(high->property("color").value<QColor>(), ConsoleColors::instance()->multiband3());
}

TEST_F(DynamicsControlsTest, DynamicsCurveFollowsThresholdKneeRatioAndGateRange)
{
    QQuickItem* curve = unshown(R"(
        DynamicsCurve {
            width: 300; height: 300
            threshold: -20; ratio: 4; kneeInDb: 12
        }
    )");
    ASSERT_NE(curve, nullptr);
    // Functions written in QML take and return QVariant when called from C++, so the argument and
    // the result are wrapped accordingly.
    auto output = [curve](double input) {
        QVariant result;
        QMetaObject::invokeMethod(curve, "outputFor", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, input));
        return result.toDouble();
    };
    EXPECT_DOUBLE_EQ(output(-40), -40);        // below the knee: unchanged
    EXPECT_DOUBLE_EQ(output(-26), -26);        // the knee starts half its width below
    // The middle of the knee bends the signal by (1 - 1/4) times half the knee squared over twice
    // the knee, 0.75 * 36 / 24 = 1.125 dB, so -20 comes out at -21.125.
    EXPECT_NEAR(output(-20), -20 - 0.75 * 36 / 24.0, 1e-9);
    EXPECT_DOUBLE_EQ(output(-14), -20 + 6 / 4.0); // the knee meets the ratio line
    // 20 dB above the threshold become 5 at a ratio of 4, which gives -15.
    EXPECT_DOUBLE_EQ(output(0), -15);
    // The threshold point in pixels, on the curve.
    EXPECT_NEAR(number(curve, "thresholdX"), 200, 1e-9);
    // Pixels count from the top, hence the subtraction from 300: an output of -21.125 lies about
    // 105.6 down, not at the 100 that an unbent -20 would have.
    EXPECT_NEAR(number(curve, "thresholdY"), 300 - (output(-20) + 60) / 60 * 300, 1e-9);

    // A hard knee and a gate: below the gate threshold the signal drops by the range.
    curve->setProperty("kneeInDb", 0);
    curve->setProperty("gateThreshold", -50);
    curve->setProperty("range", -30);
    // 5 dB below the gate threshold the whole range is taken off: -55 - 30 = -85. At the threshold
    // itself the signal passes unchanged, as the next check shows.
    EXPECT_DOUBLE_EQ(output(-55), -85);
    EXPECT_DOUBLE_EQ(output(-50), -50);
    // Without a knee the ratio applies right from the threshold: 1 dB above it leaves 0.25.
    EXPECT_DOUBLE_EQ(output(-19), -20 + 0.25);
    EXPECT_NEAR(number(curve, "gateThresholdX"), 50, 1e-9);
}

TEST_F(DynamicsControlsTest, TimingGraphSharesItsWidthByTheTimesWithThreePixelsAtLeast)
{
    QQuickItem* graph = unshown(R"(
        TimingGraph {
            width: 309; height: 100
            attack: 0.01; hold: 0.0; release: 0.29
        }
    )");
    ASSERT_NE(graph, nullptr);
    // Each of the three parts first gets 3 pixels, and the other 300 are shared by time. The 0.01
    // s of attack out of 0.3 s in total add 10 pixels, which makes 13; hold gets its bare 3 and
    // release 293, together 309.
    EXPECT_NEAR(number(graph, "attackWidth"), 3 + 300 * 0.01 / 0.3, 1e-6);
    EXPECT_NEAR(number(graph, "holdWidth"), 3, 1e-9);
    EXPECT_NEAR(number(graph, "releaseWidth"), 3 + 300 * 0.29 / 0.3, 1e-6);
    EXPECT_EQ(textOf(findItem(graph, "timingGraphAttack")), QStringLiteral("10ms"));
    // The short times shown, 0 and 2 ms, carry one decimal, while 10 and 290 ms have none.
    EXPECT_EQ(textOf(findItem(graph, "timingGraphHold")), QStringLiteral("0.0ms"));
    EXPECT_EQ(textOf(findItem(graph, "timingGraphRelease")), QStringLiteral("290ms"));
    graph->setProperty("hold", 0.002);
    EXPECT_EQ(textOf(findItem(graph, "timingGraphHold")), QStringLiteral("2.0ms"));
}

TEST_F(DynamicsControlsTest, TimingControlsShareOneAxisAndWriteOnlyWhileHeld)
{
    auto scene = this->scene(R"(
        DynamicsTimingControls {
            objectName: "timing"
            y: 20
            width: 600; height: 240
            processor: channels.at(0).keyedDynamics.processor
        }
    )",
                             QSize(700, 300));
    ASSERT_TRUE(scene->isReady());
    KestruneCore::IDynamicsProcessor* processor = coreKeyed()->processor();
    QQuickItem* attack = scene->item("attackSlider");
    QQuickItem* hold = scene->item("holdSlider");
    QQuickItem* release = scene->item("releaseSlider");
    // One axis from 0.5 ms to 5 s between the label margins: each slider covers its own stretch.
    const double margin = number(scene->item("timing"), "labelMargin");
    const double length = 600 - 2 * margin;
    // Four decades, as 5 s is 10000 times 0.5 ms. A time's place on the axis is its own share of
    // them: the attack's end at 0.1 s is log10(200) / 4, about 0.58 of the length.
    const double decades = std::log10(5.0 / 0.0005);
    EXPECT_NEAR(attack->x(), margin, 0.5);
    EXPECT_NEAR(attack->x() + attack->width(), margin + length * std::log10(0.1 / 0.0005) / decades, 0.5);
    // The hold slider starts at 2 ms, log10(4) / 4 or about 0.15 along the axis, so its stretch
    // overlaps that of the attack slider.
    EXPECT_NEAR(hold->x(), margin + length * std::log10(0.002 / 0.0005) / decades, 0.5);
    EXPECT_NEAR(release->x() + release->width(), 600 - margin, 0.5);

    processor->setHold(0.5f);
    // Set to a known value so that the check after the drag can show that moving hold leaves
    // release alone.
    processor->setRelease(1.0f);
    EXPECT_NEAR(number(hold, "value"), 0.5, 1e-4);
    QQuickItem* timing = scene->item("timing");
    const QPoint holdHandle = handleCentre(hold, "sliderHandle");
    scene->press(holdHandle);
    // To the left means a shorter time. The pressed flags are read before the release, because
    // they must drop with it.
    scene->moveTo(holdHandle - QPoint(60, 0));
    EXPECT_TRUE(timing->property("holdPressed").toBool());
    EXPECT_TRUE(timing->property("anyPressed").toBool());
    EXPECT_LT(processor->hold(), 0.5f);
    scene->release();
    EXPECT_FLOAT_EQ(processor->release(), 1.0f);
    EXPECT_FALSE(timing->property("anyPressed").toBool());
    // With the slider let go, a change in the core shows on it again.
    processor->setHold(1.5f);
    EXPECT_NEAR(number(hold, "value"), 1.5, 1e-4);
}

TEST_F(DynamicsControlsTest, GateControlsWriteTheKeyFilterRoundedAndShowTheEnvelopeOrCurveWhileHeld)
{
    auto scene = this->scene(R"(
        GateControls {
            objectName: "gate"
            width: 800; height: 600
            keyedDynamics: channels.at(0).keyedDynamics
        }
    )",
                             QSize(800, 600));
    ASSERT_TRUE(scene->isReady());
    KestruneCore::IKeyedDynamics* keyed = coreKeyed();
    keyed->setMode(KeyedDynamicsMode::Gate);
    KestruneCore::IPassband* filter = keyed->passband();
    // Both cutoffs are given before the drags, so that each drag can be seen to change one of them
    // and leave the other as it was.
    filter->setHighPassFilterFrequency(100.0f);
    filter->setLowPassFilterFrequency(8000.0f);
    QQuickItem* slider = scene->item("gateFilterSlider");
    EXPECT_NEAR(number(slider, "lowValue"), 100, 1e-3);
    EXPECT_NEAR(number(slider, "highValue"), 8000, 1e-3);

    const QPoint low = ControlScene::centreOf(findItem(slider, "dualSliderLowHandle"));
    scene->drag(low, low + QPoint(47, 0));
    const float highPass = filter->highPassFilterFrequency();
    EXPECT_GT(highPass, 100.0f);
    // A number equal to its own floor is whole, so the dragged frequency was written without a
    // fraction; the ceiling check for the low-pass cutoff further down tells the same.
    EXPECT_EQ(highPass, std::floor(highPass));
    EXPECT_FLOAT_EQ(filter->lowPassFilterFrequency(), 8000.0f);
    const QPoint high = ControlScene::centreOf(findItem(slider, "dualSliderHighHandle"));
    // The upper handle goes left, which lowers the low-pass cutoff.
    scene->drag(high, high - QPoint(33, 0));
    const float lowPass = filter->lowPassFilterFrequency();
    EXPECT_LT(lowPass, 8000.0f);
    EXPECT_EQ(lowPass, std::ceil(lowPass));
    // Set on the core after the drag has ended, and the slider must take it over.
    filter->setHighPassFilterFrequency(40.0f);
    EXPECT_NEAR(number(slider, "lowValue"), 40, 1e-3);

    // The threshold slider writes while held and shows the gate curve meanwhile.
    QQuickItem* graph = scene->item("gateTimingGraph");
    QQuickItem* curve = scene->item("gateCurve");
    // With nothing held, neither the graph nor the curve is shown.
    EXPECT_FALSE(graph->isVisible());
    EXPECT_FALSE(curve->isVisible());
    keyed->processor()->setThreshold(-30.0f);
    QQuickItem* gate = scene->item("gate");
    const QPoint threshold = handleCentre(gate, "gateThresholdSlider");
    scene->press(threshold);
    // The move to the right raises the threshold. Visibility is read while the slider is still
    // held, since the curve disappears on release.
    scene->moveTo(threshold + QPoint(50, 0));
    EXPECT_TRUE(curve->isVisible());
    EXPECT_FALSE(graph->isVisible());
    EXPECT_GT(keyed->processor()->threshold(), -30.0f);
    // The curve must be drawn with the threshold just written to the core, not with the one from
    // before the press.
    EXPECT_NEAR(number(curve, "gateThreshold"), keyed->processor()->threshold(), 1e-4);
    scene->release();
    EXPECT_FALSE(curve->isVisible());

    QStringList marks;
    for (QQuickItem* mark : ControlScene::itemsNamed(gate, QStringLiteral("gateThresholdMark")))
        marks << textOf(mark);
    EXPECT_EQ(marks, (QStringList{"-60", "-50", "-40", "-30", "-20", "-10", "0"}));

    const QPoint attack = handleCentre(findItem(gate, "attackSlider"), "sliderHandle");
    // Pressing without moving is enough to bring up the envelope.
    scene->press(attack);
    EXPECT_TRUE(graph->isVisible());
    scene->release();
    EXPECT_FALSE(graph->isVisible());
}

TEST_F(DynamicsControlsTest, MultibandPickerOffersWhatIsLeftAndSetsTheChosenMode)
{
    auto scene = this->scene(R"(
        MultiDynamicsModeSelectionView {
            objectName: "picker"
            multiDynamics: channels.at(0).multiDynamics
        }
    )",
                             QSize(600, 400));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* picker = scene->item("picker");
    // The picker asks to be closed through this signal; its count below tells how many clicks
    // chose a mode.
    QSignalSpy closed(picker, SIGNAL(close()));
    QQuickItem* multiband = scene->item("multibandModeTile");
    QQuickItem* single = scene->item("singleBandModeTile");
    // Starts in the single-band mode, so that the click on the multiband tile is a real change.
    coreMulti()->setMode(MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_EQ(textOf(scene->item("modeSelectionTitle")), QStringLiteral("Mode Selection"));
    EXPECT_TRUE(findItem(single, "modeItemSelected")->isVisible());
    EXPECT_FALSE(findItem(multiband, "modeItemSelected")->isVisible());

    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(multiband));
    EXPECT_EQ(coreMulti()->mode(), MultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(findItem(multiband, "modeItemSelected")->isVisible());
    EXPECT_EQ(textOf(findItem(multiband, "modeItemSelected")), QStringLiteral("Selected"));

    // With none left the tile says so and cannot be chosen, even while it is the mode.
    useUpMultibandCompressors();
    EXPECT_EQ(textOf(findItem(multiband, "modeItemNote")), QStringLiteral("0 remaining"));
    EXPECT_FALSE(multiband->isEnabled());
    EXPECT_TRUE(findItem(multiband, "modeItemSelected")->isVisible());
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(single));
    EXPECT_EQ(coreMulti()->mode(), MultiBandDynamicsMode::SingleBandCompressor);
    // Leaving the multiband mode gives back the compressor this channel held, so one is available
    // again.
    EXPECT_EQ(textOf(findItem(multiband, "modeItemNote")), QStringLiteral("1 remaining"));
    // Takes the one just given back. Now the channel is in the single-band mode and the multiband
    // tile is disabled, so the click must change nothing.
    useUpMultibandCompressors();
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(multiband));
    EXPECT_EQ(coreMulti()->mode(), MultiBandDynamicsMode::SingleBandCompressor);
    // Two choices took effect, multiband and then single; the click on the disabled tile must not
    // have closed the picker a third time.
    EXPECT_EQ(closed.count(), 2);
}

TEST_F(DynamicsControlsTest, KeyedPickerOffersTheThreeModes)
{
    auto scene = this->scene(R"(
        KeyedDynamicsModeSelectionView {
            objectName: "picker"
            keyedDynamics: channels.at(0).keyedDynamics
        }
    )",
                             QSize(800, 400));
    ASSERT_TRUE(scene->isReady());
    QSignalSpy closed(scene->item("picker"), SIGNAL(close()));
    struct Case
    {
        const char* tile;
        const char* title;
        KeyedDynamicsMode mode;
    };
    // Each tile is clicked in turn, and the core's mode, the tile's mark and the closing are
    // checked; the compressor comes last, after two other modes.
    for (const Case& c : {Case{"duckerModeTile", "Ducker", KeyedDynamicsMode::Ducker},
                          Case{"gateModeTile", "Keyed Gate", KeyedDynamicsMode::Gate},
                          Case{"keyedCompressorModeTile", "Compressor with Side-Chain", KeyedDynamicsMode::KeyedCompressor}}) {
        QQuickItem* tile = scene->item(c.tile);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(textOf(findItem(tile, "modeItemTitle")), QLatin1String(c.title));
        QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(tile));
        EXPECT_EQ(coreKeyed()->mode(), c.mode) << c.tile;
        EXPECT_TRUE(findItem(scene->item(c.tile), "modeItemSelected")->isVisible()) << c.tile;
    }
    // One close per choice.
    EXPECT_EQ(closed.count(), 3);
}

TEST_F(DynamicsControlsTest, BandSelectorStacksTheBandsLowAtTheBottomAndReportsTheChoice)
{
    auto scene = this->scene(R"(
        MultiBandBandSelector {
            objectName: "selector"
            selectedBand: 1
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* selector = scene->item("selector");
    QQuickItem* low = scene->item("bandButton0");
    QQuickItem* mid = scene->item("bandButton1");
    QQuickItem* high = scene->item("bandButton2");
    QQuickItem* all = scene->item("allBandsButton");
    // A smaller y is higher up, so the bands stack like frequencies, with high on top.
    EXPECT_LT(high->y(), mid->y());
    EXPECT_LT(mid->y(), low->y());
    // The selected band wears its own colour, while the low band, not selected, keeps the dark
    // background.
    EXPECT_EQ(mid->property("color").value<QColor>(), ConsoleColors::instance()->multiband2());
    EXPECT_EQ(low->property("color").value<QColor>(), ConsoleColors::instance()->channelDarkBg());

    QSignalSpy bands(selector, SIGNAL(bandSelected(int)));
    QSignalSpy allBands(selector, SIGNAL(allBandsSelected()));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(high));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(all));
    // Two clicks but a single band signal: the button for all bands reports through its own signal
    // and not as a band number.
    ASSERT_EQ(bands.count(), 1);
    EXPECT_EQ(bands.at(0).at(0).toInt(), 2);
    EXPECT_EQ(allBands.count(), 1);
}

TEST_F(DynamicsControlsTest, AllBandsShowEachBandsRatioAndGainWithItsOwnHandleAndListen)
{
    auto scene = this->scene(R"(
        MultiBandAllBands {
            objectName: "all"
            width: 900; height: 300
            processors: channels.at(0).multiDynamics.multiBandProcessors
        }
    )",
                             QSize(900, 300));
    ASSERT_TRUE(scene->isReady());
    // Each value is set on another band, so a label wired to the wrong band would show.
    band(0)->setRatio(2.6f);
    band(2)->setGain(4.0f);
    // Ratios are rounded to whole numbers here, so 2.6 reads 3:1, while gains keep one decimal.
    EXPECT_EQ(textOf(scene->item("allBandsRatio0")), QStringLiteral("3:1"));
    EXPECT_EQ(textOf(scene->item("allBandsGain2")), QStringLiteral("4.0 dB"));

    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier,
                      ControlScene::centreOf(scene->item("allBandsListen1")));
    EXPECT_TRUE(band(1)->listen());
    EXPECT_FALSE(band(0)->listen());

    // The two bands get different thresholds, so that the drag can be seen to reach the band whose
    // handle is moved.
    band(1)->setThreshold(-20.0f);
    band(2)->setThreshold(-30.0f);
    QQuickItem* curve = scene->item("allBandsCurve2");
    QQuickItem* handle = findItem(curve, "dynamicsCurveThresholdHandle");
    const QPoint at = ControlScene::centreOf(handle);
    // A quarter of the width to the left is 15 dB less, from -30 to about -45, well below the
    // limit of -40 checked next.
    scene->drag(at, at - QPoint(int(curve->width() / 4), 0));
    EXPECT_LT(band(2)->threshold(), -40.0f);
    EXPECT_NEAR(band(2)->threshold(), curveDb(curve, handle), 0.01);
    // The middle band keeps its threshold, although its curve is part of the same view.
    EXPECT_FLOAT_EQ(band(1)->threshold(), -20.0f);
}

} // namespace
