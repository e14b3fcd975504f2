/*
 * Drives the channel strip's EQ block and the full equaliser page with wheel, mouse, rotary and
 * action input, and checks what reaches the equaliser. Tests write through the core objects or the
 * interface facades and read back through the other side or through QML properties, so both
 * directions of the binding are covered. Both fixtures work on a shared console session in which
 * channel(0) and session.inputs.front() stand for the same strip. In the page tests showPage() has
 * to run before the helpers that look up actions, rotaries or items, since these go through the
 * page it creates.
 */
#include "core/console/IAudioChannel.h"
#include "core/console/IInputChannel.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IPassband.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/FakeUiModel.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/io/AudioSource.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/EqGraphModel.h"
#include "ui/settings/Notification.h"
#include "ui/settings/NotificationCenter.h"
#include "ui/settings/Notifications.h"
#include "ui/strip/Equaliser.h"
#include "ui/strip/EqualiserBand.h"
#include "ui/strip/EqualiserBands.h"
#include "ui/strip/Passband.h"

#include <QQmlContext>
#include <QQmlListReference>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Shape = UserInterface::EqualiserBand::EqualiserBandShape;

constexpr int kActive = 2;       // ViewStatus.Active
constexpr int kInactivating = 3; // ViewStatus.Inactivating

// The channel strip's EQ block over the first input channel.
class EQBlockTest : public ConsoleViewFixture
{
protected:
    void SetUp() override
    {
        blockScene = scene(R"(
            EQBlock {
                objectName: "block"
                width: 120; height: 60
                shades: ["#101010", "#202020", "#303030"]
                eqObject: channels.at(0).eq
            }
        )");
        ASSERT_TRUE(blockScene->isReady());
        block = blockScene->item("block");
        ASSERT_TRUE(block);
    }

    // The core end of the filter; passBandFacade() is the interface end of the same one. A value
    // set here and read there has passed through the facade.
    KestruneCore::IPassband* passband() const { return session.inputs.front()->equaliser()->passband(); }
    UserInterface::Passband* passBandFacade() const { return channel(0)->equaliser()->passband(); }

    // One wheel notch is 120 units of angle delta in Qt, and a positive value turns up. The result
    // tells whether the wheel event was taken by the scene, which the test uses to tell handled
    // turns from ignored ones.
    bool controlWheel(int notches, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        return blockScene->wheel(ControlScene::centreOf(block), QPoint(0, 120 * notches), {}, modifiers);
    }

    std::unique_ptr<ControlScene> blockScene;
    QQuickItem* block = nullptr;
};

TEST_F(EQBlockTest, ControlAndTheWheelMoveAndSwitchTheHighPassFilter)
{
    struct Case
    {
        const char* name;
        bool onBefore;
        float before;
        int notches;
        bool onAfter;
        float after;
    };
    // A notch changes the frequency by 5 %: 20.5 × 1.05 = 21.525 and 1000 × 0.95 = 950. From 21 Hz
    // down the result would be 19.95, so it stops at 20 and the filter stays on; only a further
    // notch down from 20 switches it off. Going up switches an off filter on at 20 Hz, while going
    // down at 1 kHz leaves it off.
    const Case cases[] = {
        {"off at 20 Hz, up: on and 5 % higher", false, 20.f, 1, true, 21.f},
        {"on at 20 Hz, down: off", true, 20.f, -1, false, 20.f},
        {"on at 20.5 Hz, up: stays on", true, 20.5f, 1, true, 21.525f},
        {"on at 21 Hz, down: stays on, at the bottom", true, 21.f, -1, true, 20.f},
        {"on at 1 kHz, up", true, 1000.f, 1, true, 1050.f},
        {"off at 1 kHz, down: moves only", false, 1000.f, -1, false, 950.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the frequency and the switch are set for each row, so no row depends on where the
        // one before it left the filter.
        passband()->setHighPassFilterFrequency(c.before);
        passBandFacade()->setHighPassFilterEnabled(c.onBefore);
        EXPECT_TRUE(controlWheel(c.notches));
        EXPECT_EQ(passBandFacade()->highPassFilterEnabled(), c.onAfter);
        EXPECT_NEAR(passBandFacade()->highPassFilterFrequency(), c.after, 0.01);
    }

    // Without Control the wheel goes on to the strip list and changes nothing.
    passband()->setHighPassFilterFrequency(100.f);
    EXPECT_FALSE(controlWheel(1, Qt::NoModifier));
    EXPECT_FLOAT_EQ(passBandFacade()->highPassFilterFrequency(), 100.f);
}

TEST_F(EQBlockTest, ShowsTheFilterFrequencyTheIconsAndTheCurveColourOfTheCore)
{
    QQuickItem* label = blockScene->item("eqBlockHpfLabel");
    QQuickItem* dynamicsIcon = blockScene->item("eqBlockDynamicsIcon");
    QQuickItem* orderIcon = blockScene->item("eqBlockOrderIcon");
    QQuickItem* graph = blockScene->item("eqBlockGraph");
    ASSERT_TRUE(label && dynamicsIcon && orderIcon && graph);
    const ConsoleColors* colours = ConsoleColors::instance();

    // The label shows if the filter is on or the block is active. The two causes are tested apart:
    // first active with the filter off, in dark text, then the filter on with the block inactive
    // again, in light text.
    passBandFacade()->setHighPassFilterEnabled(false);
    EXPECT_FALSE(label->isVisible());
    block->setProperty("active", true);
    EXPECT_TRUE(label->isVisible()) << "shown while the block is active";
    EXPECT_EQ(label->property("color").value<QColor>(), colours->darkText());
    block->setProperty("active", false);

    passband()->setHighPassFilterFrequency(120.f);
    passBandFacade()->setHighPassFilterEnabled(true);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(textOf(label).startsWith(QStringLiteral("120"))) << qPrintable(textOf(label));
    EXPECT_EQ(label->property("color").value<QColor>(), colours->lightText());
    // This property outranks the filter state: the filter is still on here, yet the label has to
    // go.
    block->setProperty("showHpfLabel", false);
    EXPECT_FALSE(label->isVisible());

    EXPECT_FALSE(dynamicsIcon->isVisible());
    // One band with dynamics is enough to show the icon, and the block has to notice the change on
    // the band without being reloaded.
    channel(0)->equaliser()->bands()->at(2)->setDynamicsEnabled(true);
    EXPECT_TRUE(dynamicsIcon->isVisible());
    channel(0)->equaliser()->bands()->at(2)->setDynamicsEnabled(false);
    EXPECT_FALSE(dynamicsIcon->isVisible());

    EXPECT_FALSE(orderIcon->isVisible());
    // The swapped order is handed to the block as a property of its own, not read from the
    // equaliser object, so the test sets it directly.
    block->setProperty("eqDynOrderSwapped", true);
    EXPECT_TRUE(orderIcon->isVisible());

    channel(0)->equaliser()->setEnabled(true);
    EXPECT_EQ(graph->property("curveColor").value<QColor>(), colours->lightText());
    channel(0)->equaliser()->setEnabled(false);
    EXPECT_EQ(graph->property("curveColor").value<QColor>(), colours->lightGrey());

    for (const char* safe : {"eqBlockPassBandSafeLeft", "eqBlockPassBandSafeRight", "eqBlockEqSafe"})
        EXPECT_FALSE(blockScene->item(safe)->isVisible()) << safe;
    // The safe markers likewise follow properties set from outside the block. They are checked
    // hidden first, so that visibility afterwards comes from these two.
    block->setProperty("passBandSafe", true);
    block->setProperty("eqSafe", true);
    for (const char* safe : {"eqBlockPassBandSafeLeft", "eqBlockPassBandSafeRight", "eqBlockEqSafe"})
        EXPECT_TRUE(blockScene->item(safe)->isVisible()) << safe;
}

// The equaliser page of a channel, shown as the view stack's current page.
class EQViewTest : public ConsoleViewFixture
{
protected:
    // Accepts null for a page without a channel. The channel goes in as a QObject pointer, the
    // form in which QML takes it, and the page starts with the active status because its rotaries
    // respond only then. The function returns void because ASSERT macros need that.
    void showPage(UserInterface::Channel* shown)
    {
        page = show("EQView.qml", {{"channel", QVariant::fromValue<QObject*>(shown)},
                                   {"viewStatus", kActive},
                                   {"visible", true},
                                   {"width", 1200},
                                   {"height", 700}});
        ASSERT_TRUE(page->isReady());
        view = page->root();
    }

    QObject* action(const char* name) const { return page->object(name); }
    static void trigger(QObject* action) { QMetaObject::invokeMethod(action, "trigger"); }

    // Rotaries count from 1 to 4, while the bands count from 0 to 3. The temporary name lives
    // until the end of the full expression, so the pointer from constData() is valid during the
    // lookup.
    QQuickItem* rotary(int number) const
    {
        return page->item(QByteArray("eqRotary" + QByteArray::number(number)).constData());
    }

    // The side rotary's binding turned by some steps.
    void turn(int number, int steps) const
    {
        // The steps enter at the rotary's binding object, so the page's own conversion from steps
        // to a value is what gets tested.
        QObject* binding = rotary(number)->findChild<QObject*>(QStringLiteral("rotaryIndicatorBinding"));
        ASSERT_TRUE(binding);
        QMetaObject::invokeMethod(binding, "rotaryRotated", Q_ARG(int, steps));
    }

    void pressRotary(int number) const
    {
        QObject* binding = rotary(number)->findChild<QObject*>(QStringLiteral("rotaryIndicatorBinding"));
        ASSERT_TRUE(binding);
        // A press is a change of the property to true and back. Ending at false leaves the binding
        // released, so that the next call is again a change.
        binding->setProperty("pressed", true);
        binding->setProperty("pressed", false);
    }

    bool rotaryActive(int number) const { return rotary(number)->property("active").toBool(); }

    UserInterface::EqualiserBand* band(int index, int row = 0) const
    {
        return channel(row)->equaliser()->bands()->at(index);
    }
    UserInterface::Passband* passBand() const { return channel(0)->equaliser()->passband(); }

    // The first channel's four bands apart at these frequencies, all at one gain.
    KestruneCore::IEqualiser* placeBands(const std::array<int, 4>& frequencies, float gain)
    {
        // The values go in at the core and have to reach the page by its signals. The core
        // equaliser is returned so that a caller can go on to set its pass band.
        KestruneCore::IEqualiser* core = session.inputs.front()->equaliser();
        for (quint16 index = 0; index < frequencies.size(); ++index) {
            core->band(index)->setFrequency(frequencies[index]);
            core->band(index)->setGain(gain);
        }
        return core;
    }

    // Switches dynamics on for channels from the end of the inputs until that many slots stay free.
    void leaveFreeDynamicEqSlots(int free)
    {
        // Goes from the last input down to row 1 and never touches row 0, the channel under test.
        // The count is read again before each step; the check below fails if the inputs run out
        // first or if fewer slots were free from the start.
        for (int row = int(session.inputs.size()) - 1; row > 0 && limitMonitor.freeDynamicEqualiserCount() > free; --row)
            band(0, row)->setDynamicsEnabled(true);
        ASSERT_EQ(limitMonitor.freeDynamicEqualiserCount(), free);
    }

    QString hintOf(int number) const { return textOf(ProgramViewScene::item(rotary(number), "primaryHint")); }
    QStringList hints() const { return {hintOf(1), hintOf(2), hintOf(3), hintOf(4)}; }

    // Joins the label's four text parts without separators, so a gain of -4 reads "-4.0dB".
    // Without such a label it gives an empty string, which makes the comparison fail rather than
    // crash.
    QString firstLabelText(QQuickItem* indicator) const
    {
        QQuickItem* label = ProgramViewScene::item(indicator, "primaryLabel");
        if (!label)
            return {};
        return label->property("prefixText").toString() + label->property("valueText").toString()
               + label->property("unitText").toString() + label->property("suffixText").toString();
    }

    std::unique_ptr<ProgramViewScene> page;
    // The root item of the current page, taken from it in showPage() and valid only as long as
    // that page exists.
    QQuickItem* view = nullptr;
};

TEST_F(EQViewTest, TitlesAndTopBarActions)
{
    // The number of free slots is fixed before the page opens, because the action's text quotes
    // it.
    leaveFreeDynamicEqSlots(2);
    showPage(channel(0));
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("Equaliser"));
    EXPECT_EQ(view->property("subtitle").toString(), channel(0)->name());
    EXPECT_EQ(view->property("titleColor").value<QColor>(), ConsoleColors::instance()->eqBand(0));

    QObject* dynamics = action("eqDynamicsAction");
    EXPECT_EQ(dynamics->property("text").toString(), QStringLiteral("Show dyn eq\n(2 remaining)"));
    trigger(dynamics);
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("Dynamic Equaliser"));
    EXPECT_EQ(dynamics->property("text").toString(), QStringLiteral("Hide dyn eq\n(2 remaining)"));
    // Takes one of the two free slots behind the page's back; the text has to go from 2 to 1 by
    // itself.
    band(1)->setDynamicsEnabled(true);
    EXPECT_EQ(dynamics->property("text").toString(), QStringLiteral("Hide dyn eq\n(1 remaining)"));
    trigger(dynamics);
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("Equaliser"));

    // On and off.
    QObject* onOff = action("eqOnAction");
    channel(0)->equaliser()->setEnabled(true);
    EXPECT_EQ(onOff->property("text").toString(), QStringLiteral("On"));
    trigger(onOff);
    // Read from the core, to show that the action went through the facade and did not only change
    // its own text.
    EXPECT_FALSE(session.inputs.front()->equaliser()->enabled());
    EXPECT_EQ(onOff->property("text").toString(), QStringLiteral("Off"));

    // Flatten resets the equaliser.
    session.inputs.front()->equaliser()->band(2)->setGain(6.f);
    trigger(action("eqFlattenAction"));
    EXPECT_FLOAT_EQ(band(2)->gain(), 0.f);

    QObject* analyser = action("eqAnalyserAction");
    EXPECT_EQ(analyser->property("text").toString(), QStringLiteral("Show RTA"));
    trigger(analyser);
    EXPECT_EQ(analyser->property("text").toString(), QStringLiteral("Hide RTA"));
    trigger(analyser);

    // A solo channel: no dynamic EQ, analyser, copy or presets.
    trigger(dynamics);
    // The dynamic controls were switched on just before, so that their disappearance on the solo
    // strip comes from the channel and not from the toggle.
    UserInterface::Channel* solo = firstOfType(KestruneTypes::StripTypeSolo);
    ASSERT_TRUE(solo);
    view->setProperty("channel", QVariant::fromValue<QObject*>(solo));
    EXPECT_FALSE(view->property("showDynamicEqControls").toBool()) << "hidden on a solo channel";
    for (const char* name : {"eqDynamicsAction", "eqAnalyserAction", "eqCopyAction", "eqPresetsAction"})
        EXPECT_FALSE(action(name)->property("enabled").toBool()) << name;
    EXPECT_TRUE(action("eqFlattenAction")->property("enabled").toBool());
    // The next page would be the multiband dynamics view, as the navigation test shows, and a solo
    // strip is not led there.
    EXPECT_FALSE(page->item("navigationNextButton")->isVisible());

    // Presets for the equaliser scopes.
    view->setProperty("channel", QVariant::fromValue<QObject*>(channel(0)));
    trigger(action("eqPresetsAction"));
    // The presets view is not opened as an item here: the options the page hands over are read
    // from the window's property.
    const QVariantMap options = page->engine().window()->property("presetsViewOptions").toMap();
    EXPECT_EQ(options.value("channel").value<QObject*>(), channel(0));
    EXPECT_EQ(options.value("allowedScopes").toList().size(), 2);
    EXPECT_EQ(options.value("creationScope").toInt(), 1); // Preset.EqualiserScope
}

TEST_F(EQViewTest, WithoutAChannelOrEqualiserShowsNothingToEdit)
{
    showPage(nullptr);
    EXPECT_EQ(view->property("subtitle").toString(), QString());
    for (int number = 1; number <= 4; ++number)
        EXPECT_FALSE(rotaryActive(number)) << number;
    // Both actions are triggered with no equaliser behind the page. The handlers have to cope with
    // that, and the analyser must not be given a source.
    trigger(action("eqAnalyserAction"));
    trigger(action("eqFlattenAction"));
    EXPECT_EQ(page->engine().uiModel().spectrumAnalyzerLeft()->source(), nullptr);

    // A control group has no equaliser and is not offered the page.
    UserInterface::Channel* group = firstOfType(KestruneTypes::StripTypeControlGroup);
    ASSERT_TRUE(group);
    // The channel is exchanged on the open page, so this also covers the move from no channel to a
    // strip without an equaliser.
    view->setProperty("channel", QVariant::fromValue<QObject*>(group));
    EXPECT_TRUE(view->property("channelExcluded").toBool());
    EXPECT_FALSE(rotaryActive(2));
}

TEST_F(EQViewTest, BandSelectorAndNavigation)
{
    showPage(channel(0));
    const ConsoleColors* colours = ConsoleColors::instance();
    page->click(page->item("eqBandButton2"));
    EXPECT_EQ(view->property("selectedBand").toInt(), 2);
    EXPECT_EQ(view->property("titleColor").value<QColor>(), colours->eqBand(2));
    EXPECT_TRUE(page->item("eqBandButton2")->property("checked").toBool());

    page->click(page->item("eqPassBandButton"));
    EXPECT_TRUE(view->property("passBandMode").toBool());
    EXPECT_EQ(view->property("titleColor").value<QColor>(), colours->passbandSelector());
    // The button of band 2 has to lose its check in pass-band mode, as the selector shows either a
    // band or the filters.
    EXPECT_FALSE(page->item("eqBandButton2")->property("checked").toBool());
    page->click(page->item("eqBandButton2"));
    EXPECT_FALSE(view->property("passBandMode").toBool()) << "selecting a band leaves pass-band mode";

    // The icon of each band's shape.
    struct IconCase
    {
        int band;
        Shape shape;
        const char* icon;
    };
    // The images are named after filters, not after the shapes: the low shelf uses "lowpass", the
    // bell "bandpass" and the high shelf "highpass". Band 0 is taken through two shapes to show
    // that the icon follows a change.
    const IconCase icons[] = {{0, Shape::LowShelf, "qrc:/img/eq/lowpass"},
                              {0, Shape::BellCurve, "qrc:/img/eq/bandpass"},
                              {3, Shape::HighShelf, "qrc:/img/eq/highpass"}};
    for (const IconCase& c : icons) {
        band(c.band)->setShape(c.shape);
        const QByteArray name = "eqBandIcon" + QByteArray::number(c.band);
        EXPECT_EQ(page->item(name.constData())->property("source").toUrl(), QUrl(QString::fromLatin1(c.icon)));
    }

    // The dynamic-EQ switch toggles only while the controls are shown, and grows with them.
    QQuickItem* dynamicsButton = page->item("eqBandDynamicsButton1");
    // Measured while the controls are hidden, when the button is drawn at 0.6 of its full width. A
    // small width of 24 would mean 40 once the controls are shown.
    const double smallWidth = dynamicsButton->width();
    page->click(dynamicsButton);
    EXPECT_FALSE(band(1)->dynamicsEnabled());
    trigger(action("eqDynamicsAction"));
    EXPECT_DOUBLE_EQ(dynamicsButton->width(), smallWidth / 0.6);
    page->click(dynamicsButton);
    EXPECT_TRUE(band(1)->dynamicsEnabled());
    EXPECT_EQ(dynamicsButton->property("color").value<QColor>(), colours->eqBand(1));
    EXPECT_TRUE(page->item("eqBandPointDynamicsIcon1")->isVisible());
    page->click(dynamicsButton);
    EXPECT_FALSE(band(1)->dynamicsEnabled());

    // The last band is at the top.
    EXPECT_LT(page->item("eqBandButton3")->mapToScene(QPointF()).y(), page->item("eqBandButton0")->mapToScene(QPointF()).y());

    // Clears the calls recorded so far, so that the list compared below holds just the two
    // navigation clicks, in the order they were made.
    page->engine().viewStack().clearCalls();
    page->click(page->item("navigationPreviousButton"));
    page->click(page->item("navigationNextButton"));
    EXPECT_EQ(page->engine().viewStack().calls(),
              (QStringList{QStringLiteral("openInputProcessingView"), QStringLiteral("openMultiDynamicsView")}));
}

TEST_F(EQViewTest, RotariesInBandMode)
{
    showPage(channel(0));
    // Start values are set here in the core and results are read from the facade, so each check
    // also covers the way back from the core.
    KestruneCore::IEqualiser* core = session.inputs.front()->equaliser();

    // Gain: a fifth of a dB a step, and the core's value shows.
    core->band(0)->setGain(0.f);
    turn(2, 3);
    EXPECT_NEAR(band(0)->gain(), 0.6, 1e-5);
    core->band(0)->setGain(-4.f);
    EXPECT_EQ(firstLabelText(rotary(2)), QStringLiteral("-4.0dB"));

    // Q: step / 10 times ln(Q + 1).
    core->band(0)->setQValue(2.f);
    turn(3, 1);
    // With Q = 2 one step adds 0.1 × ln 3 ≈ 0.110, giving about 2.110. The step grows with Q, so
    // the start value has to be set just before the turn.
    EXPECT_NEAR(band(0)->QValue(), 2 + 0.1 * std::log(3.0), 1e-4);

    // Frequency: what lies 2 pixels a step away, rounded away from where it was.
    QQuickItem* graph = page->item("eqGraph");
    UserInterface::EqGraphModel projection;
    // Turns the frequency into an x position on the graph, shifts it by 2 pixels a step and turns
    // it back. Both conversions must use the same width and limits, or the round trip would add an
    // error of its own.
    const auto moved = [&](double frequency, int steps) {
        return projection.frequencyForXCoordinate(
            projection.xCoordinateForFrequency(frequency, graph->width(), 50000, 8) + 2 * steps, graph->width(), 50000, 8);
    };
    core->band(0)->setFrequency(1000);
    turn(1, 1);
    // Rounding away from the start keeps the rotary from sticking where 2 pixels are worth less
    // than 1 Hz. A move from 20 to 20.3 would be rounded to 20 again, while the ceiling gives 21;
    // downwards the floor does the same.
    EXPECT_EQ(band(0)->frequency(), int(std::ceil(moved(1000, 1))));
    EXPECT_GT(band(0)->frequency(), 1000);
    core->band(0)->setFrequency(1000);
    turn(1, -1);
    EXPECT_EQ(band(0)->frequency(), int(std::floor(moved(1000, -1))));
    EXPECT_LT(band(0)->frequency(), 1000);

    // Shape: only bands 0 and 3.
    struct ShapeCase
    {
        int band;
        Shape before;
        bool active;
        Shape after;
    };
    // Bands 0 and 3 switch between the bell and their own shelf, low for band 0 and high for band
    // 3. Bands 1 and 2 have an inactive rotary and keep the bell.
    const ShapeCase shapes[] = {
        {0, Shape::LowShelf, true, Shape::BellCurve},  {0, Shape::BellCurve, true, Shape::LowShelf},
        {3, Shape::BellCurve, true, Shape::HighShelf}, {3, Shape::HighShelf, true, Shape::BellCurve},
        {1, Shape::BellCurve, false, Shape::BellCurve}, {2, Shape::BellCurve, false, Shape::BellCurve},
    };
    for (const ShapeCase& c : shapes) {
        SCOPED_TRACE(c.band);
        // Rotary 4 works on the selected band, so the selection has to come before the press.
        view->setProperty("selectedBand", c.band);
        band(c.band)->setShape(c.before);
        EXPECT_EQ(rotaryActive(4), c.active);
        // The press and the five steps together must amount to one switch of shape. If both
        // switched it, the band would be back at its first shape.
        pressRotary(4);
        turn(4, 5);
        EXPECT_EQ(band(c.band)->shape(), c.after);
    }
    // The loop ends with band 2 selected, so band 0 is chosen again before its shape name is
    // compared.
    view->setProperty("selectedBand", 0);
    EXPECT_EQ(firstLabelText(rotary(4)), band(0)->shapeName());

    // Only while the page is the current page.
    view->setProperty("viewStatus", kInactivating);
    for (int number = 1; number <= 4; ++number)
        EXPECT_FALSE(rotaryActive(number)) << number;
    // At a fifth of a dB a step the five steps would give 2 dB if they still got through; the gain
    // has to stay at 1.
    core->band(0)->setGain(1.f);
    turn(2, 5);
    EXPECT_FLOAT_EQ(band(0)->gain(), 1.f);
}

TEST_F(EQViewTest, RotariesInDynamicEqAndPassBandModes)
{
    showPage(channel(0));
    EXPECT_EQ(hints(), (QStringList{"Frequency", "Gain", "Width (Q)", "Shape"}));
    trigger(action("eqDynamicsAction"));
    EXPECT_EQ(hints(), (QStringList{"Threshold", "Ratio", "Attack", "Release"}));
    // The rotaries follow the selected band in the dynamic mode too, so all the start values below
    // are given to band 1.
    view->setProperty("selectedBand", 1);
    UserInterface::EqualiserBand* shown = band(1);
    shown->setDynamicsThreshold(-20.f);
    shown->setDynamicsRatio(2.f);
    shown->setDynamicsAttack(0.01f);
    shown->setDynamicsRelease(0.5f);

    // The threshold moves by 1 dB a step: two steps take it from -20 to -18.
    turn(1, 2);
    EXPECT_FLOAT_EQ(shown->dynamicsThreshold(), -18.f);
    shown->setDynamicsMode(UserInterface::EqualiserBand::Over);
    EXPECT_EQ(ProgramViewScene::item(rotary(1), "secondaryLabel")->property("prefixText").toString(), QStringLiteral("Over"));
    pressRotary(1);
    EXPECT_EQ(shown->dynamicsMode(), UserInterface::EqualiserBand::Under);
    EXPECT_EQ(ProgramViewScene::item(rotary(1), "secondaryLabel")->property("prefixText").toString(), QStringLiteral("Under"));
    // Ratio, attack and release need more turning than the threshold: 7 steps take the ratio from
    // 2.0 to 2.2, 7 back take the attack from 0.010 to 0.009, and 14 take the release from 0.5 to
    // 0.6.
    turn(2, 7);
    EXPECT_NEAR(shown->dynamicsRatio(), 2.2, 1e-5);
    EXPECT_EQ(firstLabelText(rotary(2)), QStringLiteral("2.2 : 1"));
    turn(3, -7);
    EXPECT_NEAR(shown->dynamicsAttack(), 0.009, 1e-6);
    turn(4, 14);
    EXPECT_NEAR(shown->dynamicsRelease(), 0.6, 1e-5);
    // In band mode rotary 4 is the shape and is off for band 1; as the release it has to be active
    // there.
    EXPECT_TRUE(rotaryActive(4)) << "release on every band";

    // Pass-band mode: the filters on rotaries 1 and 3.
    page->click(page->item("eqPassBandButton"));
    // The dynamic controls are still switched on here, so the pass-band mode has to take the
    // rotaries over from them.
    EXPECT_EQ(hintOf(1), QStringLiteral("Low Pass"));
    EXPECT_EQ(hintOf(3), QStringLiteral("High Pass"));
    EXPECT_FALSE(rotaryActive(2));
    EXPECT_FALSE(rotaryActive(4));
    EXPECT_TRUE(rotaryActive(1));
    EXPECT_TRUE(rotaryActive(3));
    KestruneCore::IPassband* core = session.inputs.front()->equaliser()->passband();
    core->setLowPassFilterFrequency(10000.f);
    core->setHighPassFilterFrequency(100.f);
    // Only the direction of the change is checked for the two filters, not the size of a step.
    turn(1, -3);
    EXPECT_LT(passBand()->lowPassFilterFrequency(), 10000.f);
    turn(3, 3);
    EXPECT_GT(passBand()->highPassFilterFrequency(), 100.f);
    // The switches are read first because the test has not set them; a press then has to turn each
    // one over, whichever way it stood.
    const bool lowOn = passBand()->lowPassFilterEnabled();
    const bool highOn = passBand()->highPassFilterEnabled();
    pressRotary(1);
    pressRotary(3);
    EXPECT_NE(passBand()->lowPassFilterEnabled(), lowOn);
    EXPECT_NE(passBand()->highPassFilterEnabled(), highOn);
    EXPECT_EQ(shown->dynamicsMode(), UserInterface::EqualiserBand::Under) << "the press went to the filter only";
}

// Three targets want a dynamic EQ and two slots are free, so the last one picked goes without and
// is reported. The copy of the other settings must still reach it.
TEST_F(EQViewTest, CopyPostsOneNotificationForTheChannelsWithoutADynamicEqSlot)
{
    showPage(channel(0));
    band(1)->setDynamicsEnabled(true);
    // Has to come after the source band has taken its own slot. The other way round, that band
    // would use one of the two slots meant for the targets.
    leaveFreeDynamicEqSlots(2);
    band(2)->setGain(5.0);

    // Fetched from the page's own QML engine, so that the test looks at the notification centre
    // the page posts to. The spy is attached before the copy starts, or it would miss the signal.
    auto* center = page->engine().singletonInstance<Kestrune::UI::NotificationCenter*>(
        qmlTypeId("kestrune", 1, 0, "NotificationCenter"));
    ASSERT_TRUE(center);
    QSignalSpy added(center->notifications(), &Kestrune::UI::Notifications::notificationAdded);

    trigger(action("eqCopyAction"));
    // The page leaves its channel picker in a window property. The test plays the user by calling
    // the picker's signals in order: picks, a removal, then the end of the selection.
    QObject* picker = page->engine().window()->property("channelPicker").value<QObject*>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->property("excludedChannels").toList().value(0).value<QObject*>(), channel(0));
    EXPECT_EQ(picker->property("excludedChannelTypes").toList().size(), 2);
    for (int row : {1, 2, 3, 4}) {
        QMetaObject::invokeMethod(picker, "itemPicked", Q_ARG(QVariant, QVariant::fromValue<QObject*>(channel(row))));
    }
    // Channel 4 is taken out before the selection is done. Its gain staying at 0 below shows that
    // a pick alone copies nothing.
    QMetaObject::invokeMethod(picker, "itemRemoved", Q_ARG(QVariant, QVariant::fromValue<QObject*>(channel(4))));
    QMetaObject::invokeMethod(picker, "selectionDone");

    for (int row : {1, 2, 3}) {
        SCOPED_TRACE(row);
        // Channel 3 is included: failing to get a dynamics slot must not keep the band's gain from
        // being copied.
        EXPECT_DOUBLE_EQ(band(2, row)->gain(), 5.0);
    }
    EXPECT_DOUBLE_EQ(band(2, 4)->gain(), 0.0) << "removed from the pick";
    // Slots go out in the order of picking, so channels 1 and 2 get the two that were free and
    // channel 3 gets none.
    EXPECT_TRUE(band(1, 1)->dynamicsEnabled());
    EXPECT_TRUE(band(1, 2)->dynamicsEnabled());
    EXPECT_FALSE(band(1, 3)->dynamicsEnabled());
    ASSERT_EQ(added.count(), 1);
    auto* notification = center->notifications()
                             ->data(center->notifications()->index(0), Kestrune::UI::Notifications::NotificationRole)
                             .value<Kestrune::UI::Notification*>();
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->title(), QStringLiteral("Failed to copy Dynamic Equaliser"));
    EXPECT_EQ(notification->description(),
              QStringLiteral("Dynamic Equaliser limit reached, unable to copy to:\n") + channel(3)->name());

    // The faults were cleared: a copy that fits tells nothing.
    band(1)->setDynamicsEnabled(false);
    trigger(action("eqCopyAction"));
    picker = page->engine().window()->property("channelPicker").value<QObject*>();
    QMetaObject::invokeMethod(picker, "itemPicked", Q_ARG(QVariant, QVariant::fromValue<QObject*>(channel(5))));
    QMetaObject::invokeMethod(picker, "selectionDone");
    EXPECT_DOUBLE_EQ(band(2, 5)->gain(), 5.0);
    // Still the one notification from the first copy. A failure list kept from that round would
    // post channel 3 again and make it 2.
    EXPECT_EQ(added.count(), 1);
}

TEST_F(EQViewTest, DoubleTapFlattensOnlyWhileThePreferenceIsOn)
{
    showPage(channel(0));
    // The bands lie well apart so that a double click meets one point only, and a gain of 6 makes
    // a flattened band easy to tell from an untouched one.
    KestruneCore::IEqualiser* core = placeBands({200, 800, 3000, 9000}, 6.f);
    core->passband()->setLowPassFilterFrequency(12000.f);
    core->passband()->setHighPassFilterFrequency(60.f);
    auto& preferences = page->engine().uiModel().session()->core;

    // Looks the point up and computes its position at each call, because flattening moves points
    // on the graph.
    const auto doubleTap = [&](const char* name) {
        QQuickItem* point = page->item(name);
        ASSERT_TRUE(point);
        QTest::mouseDClick(&page->view(), Qt::LeftButton, Qt::NoModifier, page->windowPoint(point));
    };

    preferences.setDoubleTapFlattensEqBand(false);
    doubleTap("eqBandPoint1");
    EXPECT_FLOAT_EQ(band(1)->gain(), 6.f);
    EXPECT_EQ(view->property("selectedBand").toInt(), 1) << "a press selects the band";

    preferences.setDoubleTapFlattensEqBand(true);
    doubleTap("eqBandPoint1");
    EXPECT_FLOAT_EQ(band(1)->gain(), 0.f);
    // Only the band that was tapped is flattened; its neighbour keeps its gain.
    EXPECT_FLOAT_EQ(band(2)->gain(), 6.f);
    doubleTap("eqLowPassPoint");
    // The filters have no gain to flatten, so a double tap moves their frequency instead: the low
    // pass from 12000 to 20000 and the high pass from 60 to 20.
    EXPECT_FLOAT_EQ(passBand()->lowPassFilterFrequency(), 20000.f);
    EXPECT_TRUE(view->property("passBandMode").toBool()) << "pressing a filter point enters pass-band mode";
    doubleTap("eqHighPassPoint");
    EXPECT_FLOAT_EQ(passBand()->highPassFilterFrequency(), 20.f);
}

TEST_F(EQViewTest, DraggingABandPointMovesTheBand)
{
    showPage(channel(0));
    KestruneCore::IEqualiser* core = session.inputs.front()->equaliser();
    core->band(2)->setFrequency(1000);
    core->band(2)->setGain(0.f);
    QQuickItem* point = page->item("eqBandPoint2");
    // Taken after the core values are set, since these decide where the point lies.
    const QPoint from = page->windowPoint(point);
    QTest::mousePress(&page->view(), Qt::LeftButton, Qt::NoModifier, from);
    // Several small moves instead of one jump, as a drag begins only beyond a threshold. They add
    // up to 80 pixels right and 48 up, y growing downwards in the window, which means a higher
    // frequency and more gain.
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(&page->view(), from + QPoint(10 * step, -6 * step));
    QTest::mouseRelease(&page->view(), Qt::LeftButton, Qt::NoModifier, from + QPoint(80, -48));
    EXPECT_EQ(view->property("selectedBand").toInt(), 2);
    // Lower bounds rather than exact values, because the drag threshold takes up part of the way.
    EXPECT_GT(band(2)->frequency(), 1000);
    EXPECT_GT(band(2)->gain(), 1.0);

    // And the core's values place the point.
    core->band(2)->setGain(0.f);
    const double restingY = point->y();
    core->band(2)->setGain(-6.f);
    // Less gain puts the point lower on the graph, which is a larger y.
    EXPECT_GT(point->y(), restingY);
}

TEST_F(EQViewTest, DraggingTheSelectedBandsBarsMovesItsGainAndFrequency)
{
    showPage(channel(0));
    placeBands({60, 200, 1000, 12000}, 0.f);
    view->setProperty("selectedBand", 2);
    QQuickItem* area = page->item("eqGraphArea");
    QQuickItem* gainBar = page->item("eqGainBar");
    QQuickItem* frequencyBar = page->item("eqFrequencyBar");
    ASSERT_TRUE(area && gainBar && frequencyBar);
    UserInterface::EqGraphModel projection;
    // A place at 4 kHz, between band 2 at 1 kHz and band 3 at 12 kHz, where the gain bar can be
    // gripped without hitting a band point.
    const double clearX = projection.xCoordinateForFrequency(4000, area->width(), 50000, 8);

    // Drags go by the bars' own positions (less the drag threshold): the band takes what
    // lies under the bar's centre, and the bar rests there.
    const QPoint onGain = page->windowPoint(gainBar, QPointF(clearX, 1));
    QTest::mousePress(&page->view(), Qt::LeftButton, Qt::NoModifier, onGain);
    // Ten moves of a fortieth of the height, a quarter of it in all. With an area 400 high that is
    // 10 pixels a move and 100 altogether.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&page->view(), onGain - QPoint(0, int(area->height() / 40 * step)));
    // Read before the release, while the bar still lies where the mouse has taken it. The band's
    // gain is then compared with this position and not with one the band itself has set.
    const double gainAtBar = projection.gainForYCoordinate(float(gainBar->y() + gainBar->height() / 2),
                                                           float(area->height()), 22, -22);
    QTest::mouseRelease(&page->view(), Qt::LeftButton, Qt::NoModifier, onGain - QPoint(0, int(area->height() / 4)));
    EXPECT_GT(band(2)->gain(), 5.0);
    EXPECT_NEAR(band(2)->gain(), gainAtBar, 0.01);
    // The bar belongs to the selected band, so the neighbour has to stay at 0.
    EXPECT_EQ(band(1)->gain(), 0.0);
    EXPECT_EQ(textOf(page->item("eqGainLabel")), QString::number(band(2)->gain(), 'f', 1) + QStringLiteral(" dB"));

    const QPoint onFrequency = page->windowPoint(frequencyBar, QPointF(1, 10));
    QTest::mousePress(&page->view(), Qt::LeftButton, Qt::NoModifier, onFrequency);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(&page->view(), onFrequency + QPoint(10 * step, 0));
    // Again taken during the drag, this time from the horizontal centre of the frequency bar.
    const double frequencyAtBar = projection.frequencyForXCoordinate(
        float(frequencyBar->x() + frequencyBar->width() / 2), float(area->width()), 50000, 8);
    QTest::mouseRelease(&page->view(), Qt::LeftButton, Qt::NoModifier, onFrequency + QPoint(60, 0));
    EXPECT_GT(band(2)->frequency(), 1200);
    // A drag rounds to the nearest whole frequency, unlike the rotary, which rounds away from the
    // start.
    EXPECT_EQ(band(2)->frequency(), int(std::lround(frequencyAtBar)));
    EXPECT_EQ(band(3)->frequency(), 12000);
}

TEST_F(EQViewTest, AnalyserFollowsTheEqualiserOutputWhileShown)
{
    showPage(channel(0));
    FakeUiModel& model = page->engine().uiModel();
    UserInterface::AudioSource* outputs = channel(0)->equaliser()->outputSignals();
    QQuickItem* graph = page->item("eqGraph");
    EXPECT_FALSE(graph->property("drawRta").toBool());
    EXPECT_EQ(model.spectrumAnalyzerLeft()->source(), nullptr);

    trigger(action("eqAnalyserAction"));
    // Showing the analyser connects both of its channels to the equaliser's output, so the curve
    // includes what the equaliser does.
    EXPECT_EQ(model.spectrumAnalyzerLeft()->source(), outputs->leftSocket());
    EXPECT_EQ(model.spectrumAnalyzerRight()->source(), outputs->rightSocket());
    EXPECT_TRUE(graph->property("drawRta").toBool());
    EXPECT_EQ(graph->property("rtaColour").value<QColor>(), QColor(QStringLiteral("#aa32a899")));
    EXPECT_EQ(graph->property("rtaModel").value<QObject*>(),
              page->engine().rootContext()->contextProperty("rtaSpectrumModel").value<QObject*>());

    // Leaving the page disconnects the analyser but does not forget that it was switched on: the
    // return to active below connects it again without another trigger.
    view->setProperty("viewStatus", kInactivating);
    EXPECT_EQ(model.spectrumAnalyzerLeft()->source(), nullptr);
    EXPECT_EQ(model.spectrumAnalyzerRight()->source(), nullptr);
    view->setProperty("viewStatus", kActive);
    EXPECT_EQ(model.spectrumAnalyzerLeft()->source(), outputs->leftSocket()) << "again on activation";

    trigger(action("eqAnalyserAction"));
    EXPECT_EQ(model.spectrumAnalyzerLeft()->source(), nullptr);
    EXPECT_EQ(model.spectrumAnalyzerRight()->source(), nullptr);
    EXPECT_FALSE(graph->property("drawRta").toBool());
}

TEST_F(EQViewTest, DynamicEqControlsFollowAndEditTheBand)
{
    showPage(channel(0));
    trigger(action("eqDynamicsAction"));
    // The graph gives up height for the row of dynamic controls below it.
    EXPECT_EQ(page->item("eqGraphArea")->height(), 320);
    QQuickItem* controls = page->item("eqDynamicEqControls1");
    ASSERT_TRUE(controls);
    // Set on the band after the controls exist, so the checks below need live bindings and not
    // just initial values.
    band(1)->setDynamicsThreshold(-30.f);
    band(1)->setDynamicsRatio(4.f);
    EXPECT_FLOAT_EQ(controls->property("threshold").toFloat(), -30.f);
    EXPECT_FLOAT_EQ(controls->property("ratio").toFloat(), 4.f);
    EXPECT_FLOAT_EQ(ProgramViewScene::item(controls, "dynamicEqThresholdSlider")->property("value").toFloat(), -30.f);

    // Dragging the threshold handle reaches the band.
    QQuickItem* slider = ProgramViewScene::item(controls, "dynamicEqThresholdSlider");
    QQuickItem* handle = ProgramViewScene::item(slider, "sliderHandle");
    page->grab(); // the row lays its controls out before the next frame
    const QPoint from = page->windowPoint(handle);
    QTest::mousePress(&page->view(), Qt::LeftButton, Qt::NoModifier, from);
    // Moves the handle 30 pixels to the right in small steps, so that the drag threshold is passed
    // on the way; right means a higher threshold.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(&page->view(), from + QPoint(6 * step, 0));
    QTest::mouseRelease(&page->view(), Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 0));
    EXPECT_GT(band(1)->dynamicsThreshold(), -30.f);
    // The controls have to show the value the band now holds, which closes the loop from handle to
    // band and back.
    EXPECT_FLOAT_EQ(controls->property("threshold").toFloat(), band(1)->dynamicsThreshold());
}

// The meters are checked outside a window, so that their shared textures stay with the
// drawing tests.
TEST_F(EQViewTest, DynamicEqMeterDrawsUpForABoostAndDownForACut)
{
    QQuickItem* controls = unshown(R"(
        DynamicEqControls {
            width: 300; height: 300
            property QtObject band: channels.at(0).eq.bands.at(1)
            bandGain: band.gain
            meterModel: band.gainReductionMeter
        }
    )");
    ASSERT_TRUE(controls);
    QQuickItem* boost = ProgramViewScene::item(controls, "dynamicEqBoostMeter");
    QQuickItem* cut = ProgramViewScene::item(controls, "dynamicEqCutMeter");
    ASSERT_TRUE(boost && cut);
    // Each half exposes its meter through an "item" property, which is null while the half has
    // none. That is how the test sees which half is in use.
    const auto meterOf = [](QQuickItem* half) { return half->property("item").value<QQuickItem*>(); };
    band(1)->setGain(3.0);
    ASSERT_TRUE(meterOf(boost));
    EXPECT_FALSE(meterOf(cut));
    EXPECT_EQ(meterOf(boost)->property("model").value<QObject*>(), band(1)->gainReductionMeter());
    EXPECT_FALSE(meterOf(boost)->property("drawPeak").toBool());
    // The boost half ends at or above the middle and the cut half starts at or below it, so the
    // two never overlap.
    EXPECT_LE(boost->y() + boost->height(), controls->height() / 2);
    band(1)->setGain(-3.0);
    EXPECT_FALSE(meterOf(boost));
    ASSERT_TRUE(meterOf(cut));
    EXPECT_GE(cut->y(), controls->height() / 2);
    band(1)->setGain(0.0);
    // At 0 dB there is neither a boost nor a cut, and both halves have to drop their meters.
    EXPECT_FALSE(meterOf(boost) || meterOf(cut));
}

} // namespace
