/*
 * Loads the meter preferences and audio sync menus and checks both directions between their
 * controls and the models behind them. A test either changes a model and reads the text a tile or
 * slider shows, or turns, drags or clicks a control and reads the model. The sync tests build on
 * the same fixture and add two expansion ports made of property maps, which reach the menu through
 * a context property set while the engine is prepared. Developer mode is switched on the loaded
 * scene, since the menus have to react to it live.
 */
#include "tests/support/QStringPrinter.h"
#include "tests/support/ui/FakeConsoleStatus.h"
#include "tests/support/ui/ItemSearch.h"
#include "tests/support/ui/MenuTileIcons.h"
#include "tests/ui/views/PreferenceViewsFixture.h"
#include "ui/exo/ExoCard.h"
#include "ui/io/AudioSource.h"
#include "ui/io/Port.h"
#include "ui/strip/Channel.h"
#include "ui/strip/Insert.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MeterAndSyncMenusTest : public PreferenceViewsFixture
{
protected:
    // The second line of a tile, looked up inside the tile because every tile has an item of that
    // name.
    static QString subText(QQuickItem* entry) { return textOf(ProgramViewScene::item(entry, "menuItemSubText")); }

    // The object the analysers are expected to listen to, taken from the channel's pre-processing
    // insert. The tests compare it by address.
    static QObject* leftSocketOf(UserInterface::Channel* channel)
    {
        return channel->preProcessingInsert()->audioSource()->leftSocket();
    }
};

TEST_F(MeterAndSyncMenusTest, MeterPreferencesEditTheBallistics)
{
    auto scene = showView("MeterPreferencesMenu.qml", shownView());
    ASSERT_TRUE(scene->isReady());
    QQuickItem* attack = scene->item("attackSlider");
    QQuickItem* release = scene->item("releaseSlider");
    QQuickItem* peakHold = scene->item("peakHoldSlider");

    // Limits in milliseconds, the long upper ones in seconds.
    EXPECT_EQ(attack->property("minValueText").toString(), QStringLiteral("2ms"));
    EXPECT_EQ(attack->property("maxValueText").toString(), QStringLiteral("100ms"));
    EXPECT_EQ(release->property("minValueText").toString(), QStringLiteral("100ms"));
    EXPECT_EQ(release->property("maxValueText").toString(), QStringLiteral("3s"));
    EXPECT_EQ(peakHold->property("minValueText").toString(), QStringLiteral("1ms"));
    EXPECT_EQ(peakHold->property("maxValueText").toString(), QStringLiteral("10s"));

    // The sliders follow the model; rotary steps scale with the value.
    coreMeter.setAttack(0.02f);
    EXPECT_FLOAT_EQ(attack->property("value").toFloat(), 0.02f);
    // A step is 2.5 % of the value the turn began with, and steps do not compound: two of them
    // take 0.02 to 0.021. Compounding would give 0.0210125, which the tolerance of 1e-6 tells
    // apart.
    turn(scene->item("attackRotary"), 2);
    EXPECT_NEAR(coreMeter.attack(), 0.02 + 2 * 0.025 * 0.02, 1e-6);
    // Release was not set by the test, so it starts from the 0.6 that Reset restores below. Four
    // steps down take off 0.06 and leave 0.54.
    turn(scene->item("releaseRotary"), -4);
    EXPECT_NEAR(coreMeter.release(), 0.6 - 4 * 0.025 * 0.6, 1e-6);
    // Peak hold moves in steps twice as large, 5 %, so one step takes 2.0 to 2.1.
    turn(scene->item("peakHoldRotary"), 1);
    EXPECT_NEAR(coreMeter.peakHold(), 2.0 * 1.05, 1e-5);

    // Dragging a slider writes the value it shows.
    QQuickItem* handle = ProgramViewScene::item(attack, "sliderHandle");
    if (handle) {
        const QPoint from = scene->windowPoint(handle);
        QTest::mousePress(&scene->view(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&scene->view(), from + QPoint(40, 0));
        QTest::mouseMove(&scene->view(), from + QPoint(80, 0));
        QTest::mouseRelease(&scene->view(), Qt::LeftButton, Qt::NoModifier, from + QPoint(80, 0));
        // The rotary left the attack at 0.021, so a larger value can only come from the drag to
        // the right. The next check ties the model to what the slider shows.
        EXPECT_GT(coreMeter.attack(), 0.021f);
        EXPECT_NEAR(coreMeter.attack(), attack->property("value").toFloat(), 1e-6);
    }

    // "Reset" puts the defaults back.
    QObject* reset = scene->object("resetAction");
    ASSERT_TRUE(reset);
    QMetaObject::invokeMethod(reset, "trigger");
    EXPECT_FLOAT_EQ(coreMeter.attack(), 0.01f);
    EXPECT_FLOAT_EQ(coreMeter.release(), 0.6f);
    EXPECT_FLOAT_EQ(coreMeter.peakHold(), 2.0f);
}

// The read-outs as the user sees them: each time with its unit, on the scale of the range
// labels (milliseconds below a second), and each rotary's value and name inside its own box.
TEST_F(MeterAndSyncMenusTest, MeterPreferencesReadOutTimesWithTheirUnitsInsideTheirBoxes)
{
    auto scene = showView("MeterPreferencesMenu.qml", shownView({{"width", 2560}}));
    ASSERT_TRUE(scene->isReady());
    // The interval's slider and rotary are for developers only, and the first row of the table
    // below needs them. The mode and the interval are both set before the frame is taken.
    scene->engine().consoleStatus().setProperty("inDeveloperMode", true);
    coreMeter.setUpdateInterval(0.05f);
    // Serves two ends: the layout is settled before positions are measured, and the picture is
    // searched for stray text at the end of the loop.
    const QImage image = scene->grab();
    ASSERT_FALSE(image.isNull());

    const struct
    {
        const char* slider;
        const char* rotary;
        const char* sliderText;
        const char* rotaryText;
        const char* name;
    } readOuts[] = {
        {"updateIntervalSlider", "intervalRotary", "50.0ms", "50.0ms", "Interval"},
        // 0.01 as a float lies just below 10 ms, where the time takes two decimals.
        {"attackSlider", "attackRotary", "10.00ms", "10.00ms", "Attack"},
        {"releaseSlider", "releaseRotary", "600ms", "600ms", "Release"},
        // The peak hold reads without decimals, on its slider as on its rotary.
        {"peakHoldSlider", "peakHoldRotary", "2s", "2s", "Peak Hold"},
    };
    // A label keeps its number and unit in separate properties; joined they give the text the user
    // reads.
    const auto shown = [](QQuickItem* label) {
        return label->property("prefixText").toString() + label->property("valueText").toString()
               + label->property("unitText").toString() + label->property("suffixText").toString();
    };
    // Items have different parents, so their rectangles are brought into scene coordinates before
    // one is tested for lying inside the other.
    const auto sceneRect = [](QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    for (const auto& readOut : readOuts) {
        SCOPED_TRACE(readOut.rotary);
        QQuickItem* slider = scene->item(readOut.slider);
        QQuickItem* handleLabel = ProgramViewScene::item(slider, "sliderHandleLabel");
        QQuickItem* title = ProgramViewScene::item(slider, "sliderTitle");
        ASSERT_TRUE(handleLabel && title);
        EXPECT_EQ(shown(handleLabel).toStdString(), readOut.sliderText);
        EXPECT_TRUE(sceneRect(slider).contains(sceneRect(handleLabel))) << "the value above the handle";
        EXPECT_TRUE(sceneRect(slider).contains(sceneRect(title))) << "the title below the groove";
        for (const char* end : {"sliderMinValueText", "sliderMaxValueText"})
            EXPECT_TRUE(sceneRect(slider).contains(sceneRect(ProgramViewScene::item(slider, end)))) << end;

        // The rotaries are searched from the root by name, and a missing one ends the test before
        // its parts are asked for.
        QQuickItem* rotary = findItem(scene->root(), QString::fromLatin1(readOut.rotary));
        ASSERT_TRUE(rotary);
        QQuickItem* box = ProgramViewScene::item(rotary, "rotaryIndicatorPrimaryArea");
        QQuickItem* label = ProgramViewScene::item(rotary, "primaryLabel");
        QQuickItem* hint = ProgramViewScene::item(rotary, "primaryHint");
        ASSERT_TRUE(box && label && hint);
        EXPECT_EQ(shown(label).toStdString(), readOut.rotaryText);
        EXPECT_EQ(textOf(hint).toStdString(), readOut.name);
        const QRectF boxRect = sceneRect(box);
        EXPECT_TRUE(boxRect.contains(sceneRect(label))) << "the value";
        EXPECT_TRUE(boxRect.contains(sceneRect(hint))) << "the name";

        // Nothing of the read-out is drawn beside the box, where the view's dark background is.
        int bright = 0;
        // A strip 38 pixels wide that ends 2 pixels before the box, so the box's own edge is not
        // counted. It is cut to the image, since reading a pixel outside would be invalid; for a
        // box at the very edge little or nothing is left to search.
        const QRect beside = QRect(int(boxRect.left()) - 40, int(boxRect.top()), 38, int(boxRect.height()))
                                 .intersected(image.rect());
        // The right and bottom of a QRect still belong to it, hence <= in both loops. An empty
        // strip has its right before its left, and the loops do not run.
        for (int y = beside.top(); y <= beside.bottom(); ++y) {
            for (int x = beside.left(); x <= beside.right(); ++x)
                bright += qGray(image.pixel(x, y)) > 128 ? 1 : 0;
        }
        EXPECT_EQ(bright, 0) << "text drawn left of the box";
    }
}

TEST_F(MeterAndSyncMenusTest, MeterPreferencesShowTheIntervalOnlyToDevelopers)
{
    auto scene = showView("MeterPreferencesMenu.qml", shownView());
    ASSERT_TRUE(scene->isReady());
    QQuickItem* interval = scene->item("updateIntervalSlider");
    EXPECT_FALSE(interval->isVisible());
    // The slider is present but hidden, while the rotary cannot be found at all, so it is searched
    // for again once the mode is on.
    EXPECT_FALSE(findItem(scene->root(), QStringLiteral("intervalRotary")));

    scene->engine().consoleStatus().setProperty("inDeveloperMode", true);
    EXPECT_TRUE(interval->isVisible());
    QQuickItem* rotary = findItem(scene->root(), QStringLiteral("intervalRotary"));
    ASSERT_TRUE(rotary);
    // Two steps down from 0.04 take off 0.002 and leave 0.038.
    coreMeter.setUpdateInterval(0.04f);
    turn(rotary, -2);
    EXPECT_NEAR(coreMeter.updateInterval(), 0.04 - 2 * 0.025 * 0.04, 1e-6);
}

TEST_F(MeterAndSyncMenusTest, MeterPreferencesListenToTheSelectionWhileActive)
{
    UserInterface::Channel* mono = channel(0);
    // Selected before the menu loads, so the analysers have to pick up the present selection at
    // the start and not only a later change.
    select(mono);
    auto scene = showView("MeterPreferencesMenu.qml", shownView());
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(leftAnalyser.source(), leftSocketOf(mono));
    EXPECT_EQ(rightAnalyser.source(), leftSocketOf(mono)) << "a mono channel's left socket feeds both";
    EXPECT_TRUE(textOf(scene->item("spectrumCaption")).startsWith(mono->name() + QStringLiteral(" Spectrum\n")));

    UserInterface::Channel* other = channel(7);
    select(other);
    EXPECT_EQ(leftAnalyser.source(), leftSocketOf(other));

    // Leaving the active state lets go of both sources, so nothing is analysed for a menu that is
    // not seen.
    scene->root()->setProperty("viewStatus", InactivatingStatus);
    EXPECT_EQ(leftAnalyser.source(), nullptr);
    EXPECT_EQ(rightAnalyser.source(), nullptr);
    select(mono);
    EXPECT_EQ(leftAnalyser.source(), nullptr) << "an inactive menu leaves the analysers alone";
    // The selection changed back while the menu was inactive. Activating has to read it anew: the
    // channel listened to last was the other one.
    scene->root()->setProperty("viewStatus", ActiveStatus);
    EXPECT_EQ(leftAnalyser.source(), leftSocketOf(mono));
}

} // namespace

namespace {

// The two expansion ports as the interface EXO controller lists them, each with the clock
// state of its card, set by the test.
class AudioSyncMenuTest : public MeterAndSyncMenusTest
{
protected:
    AudioSyncMenuTest()
    {
        // The rate before a test acts, so that choosing 96 kHz later is a real change.
        record->sampleRateValue = Kestrune::Core::SampleRate::SampleRate48kHz;
        for (int slot = 0; slot < 2; ++slot) {
            // A property map looks like an object with properties to QML and signals each insert.
            // That is how a test changes a port or card and sees the bindings of the loaded menu
            // follow.
            QQmlPropertyMap& port = ports[slot];
            port.insert(QStringLiteral("name"), QStringLiteral("EXO %1").arg(slot + 1));
            port.insert(QStringLiteral("number"), slot + 1);
            port.insert(QStringLiteral("portDeviceType"), int(UserInterface::Port::Madi));
            port.insert(QStringLiteral("madiTransmitMode"), int(UserInterface::Port::Auto));
            // Stores the address of the card's map, so the values put in below, and later by the
            // tests, are seen through the port as well.
            port.insert(QStringLiteral("card"), QVariant::fromValue<QObject*>(&cards[slot]));
            // A card starts disconnected and fixed to the host clock, the state from which the
            // developer read-out is stepped through.
            cards[slot].insert(QStringLiteral("connected"), false);
            cards[slot].insert(QStringLiteral("autoSwitchSyncSource"), false);
            cards[slot].insert(QStringLiteral("syncSource"), int(Kestrune::UI::ExoCard::SyncToHost));
        }
    }

    std::unique_ptr<ProgramViewScene> showMenu()
    {
        // The function runs on the engine before the menu is used, so the menu's bindings find the
        // controller under its name.
        return showView("AudioSyncMenu.qml", shownView(), [this](ControlsTestEngine& engine) {
            QQmlComponent component(&engine);
            // Stands for the controller as a list with one row for each port, under the role
            // modelData. A null port gives a null card.
            component.setData("import QtQuick 2.15\n"
                              "ListModel {\n"
                              "    function exoCardFor(port) { return port ? port.card : null }\n"
                              "    function addPort(port) { append({ \"modelData\": port }) }\n"
                              "}",
                              QUrl());
            QObject* controller = component.create();
            // A failed assertion here leaves only this function and not the test that called it.
            ASSERT_TRUE(controller) << qPrintable(component.errorString());
            // Ties the controller's life to the engine, since nothing else in the test deletes it.
            controller->setParent(&engine);
            // Appended in slot order, so the first port becomes exoPortEntry0 and the second
            // exoPortEntry1.
            for (QQmlPropertyMap& port : ports)
                QMetaObject::invokeMethod(controller, "addPort", Q_ARG(QVariant, QVariant::fromValue<QObject*>(&port)));
            engine.rootContext()->setContextProperty(QStringLiteral("exoController"), controller);
        });
    }

    // Held by the fixture and handed to QML by address, so they have to outlive the scene. The
    // scene is local to a test and goes first.
    QQmlPropertyMap ports[2];
    QQmlPropertyMap cards[2];
};

TEST_F(AudioSyncMenuTest, HeaderAndSourcesShowWhatTheEngineMeasures)
{
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    // Two expansion ports, word clock, local AES/EBU, the internal crystal and the two sample
    // rates make seven tiles.
    EXPECT_EQ(ControlScene::itemsNamed(scene->root(), QStringLiteral("menuItemTile")).size(), 7);
    EXPECT_EQ(tilesWithoutIcon(scene->root()), QStringList());
    QQuickItem* header = scene->item("clockSourceHeader");
    struct Source
    {
        int code;
        const char* name;
    };
    engineStatus.insert(QStringLiteral("masterSampleRate"), 48000);
    // Codes 3 and 4 give the expansion ports' names. The crystal stands for 0 and also for a code
    // without a source of its own, tried with 9.
    for (const Source& source : {Source{1, "Word Clock"}, Source{2, "Local AES/EBU"}, Source{3, "EXO 1"},
                                 Source{4, "EXO 2"}, Source{0, "Internal Crystal"}, Source{9, "Internal Crystal"}}) {
        SCOPED_TRACE(source.name);
        engineStatus.insert(QStringLiteral("currentSyncSource"), source.code);
        EXPECT_EQ(textOf(ProgramViewScene::item(header, "menuHeaderSubText")),
                  QStringLiteral("Using %1\nCurrent sample rate: 48000Hz").arg(QString::fromLatin1(source.name)));
    }

    QQuickItem* wordClock = scene->item("wordClockEntry");
    QQuickItem* aes = scene->item("localAesEntry");
    EXPECT_EQ(subText(scene->item("internalCrystalEntry")), QStringLiteral("48000Hz"));
    // With no rate measured the word clock tile tells where to plug in, and the AES tile stays
    // empty. A measured rate then takes the place of either.
    EXPECT_EQ(subText(wordClock), QStringLiteral("Bottom BNC on rear panel"));
    EXPECT_EQ(subText(aes), QString());
    engineStatus.insert(QStringLiteral("wordClockSampleRate"), 96000);
    engineStatus.insert(QStringLiteral("localAesSampleRate"), 44100);
    EXPECT_EQ(subText(wordClock), QStringLiteral("96000Hz"));
    EXPECT_EQ(subText(aes), QStringLiteral("44100Hz"));

    // The expansion ports by their transmit mode.
    QQuickItem* exo1 = scene->item("exoPortEntry0");
    QQuickItem* exo2 = scene->item("exoPortEntry1");
    EXPECT_EQ(textOf(ProgramViewScene::item(exo1, "menuItemText")), QStringLiteral("EXO 1"));
    EXPECT_EQ(subText(exo1), QString());
    engineStatus.insert(QStringLiteral("exo1SampleRate"), 48010);
    engineStatus.insert(QStringLiteral("exo2SampleRate"), 96000);
    EXPECT_EQ(subText(exo1), QStringLiteral("48010Hz"));
    // In this mode the shown rate is twice the measured one: 2 * 48010 = 96020.
    ports[0].insert(QStringLiteral("madiTransmitMode"), int(UserInterface::Port::Madi96SMUX));
    EXPECT_EQ(subText(exo1), QStringLiteral("96020Hz (SMUX)"));
    // The high-speed mode shows the measured rate as it is and only adds its mark.
    ports[1].insert(QStringLiteral("madiTransmitMode"), int(UserInterface::Port::Madi96HighSpeed));
    EXPECT_EQ(subText(exo2), QStringLiteral("96000Hz (HS)"));
    // The transmit mode is still high speed, but it counts only for MADI cards, so the mark goes
    // away.
    ports[1].insert(QStringLiteral("portDeviceType"), int(UserInterface::Port::Dante));
    EXPECT_EQ(subText(exo2), QStringLiteral("96000Hz")) << "other cards show the plain rate";

    // Developers see the card's clock.
    scene->engine().consoleStatus().setProperty("inDeveloperMode", true);
    // The clock state is added as a second line below the rate. A card that is not connected says
    // so, whatever its other values are.
    EXPECT_EQ(subText(exo2), QStringLiteral("96000Hz\nDisconnected"));
    cards[1].insert(QStringLiteral("connected"), true);
    EXPECT_EQ(subText(exo2), QStringLiteral("96000Hz\nFixed to Host"));
    // With automatic switching on, the text names the source the card has chosen; before, it said
    // only that the card is fixed.
    cards[1].insert(QStringLiteral("autoSwitchSyncSource"), true);
    cards[1].insert(QStringLiteral("syncSource"), int(Kestrune::UI::ExoCard::WordClock));
    EXPECT_EQ(subText(exo2), QStringLiteral("96000Hz\nAuto sync to Word Clock"));
    cards[1].insert(QStringLiteral("syncSource"), int(Kestrune::UI::ExoCard::FreeRun48K));
    EXPECT_EQ(subText(exo2), QStringLiteral("96000Hz\nAuto sync to Free Run"));
    cards[1].insert(QStringLiteral("syncSource"), 2);
    EXPECT_EQ(subText(exo2), QStringLiteral("96000Hz\nAuto sync to Self"));
}

TEST_F(AudioSyncMenuTest, TilesSetTheSourceAndTheRateAfterConfirmation)
{
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    using Sync = Kestrune::SyncSourceOption;
    const std::pair<const char*, Sync> tiles[] = {
        {"exoPortEntry0", Sync::SyncSourceExo1},        {"exoPortEntry1", Sync::SyncSourceExo2},
        {"wordClockEntry", Sync::SyncSourceWordClock}, {"localAesEntry", Sync::SyncSourceLocalAes},
        {"internalCrystalEntry", Sync::SyncSourceInternal},
    };
    // A click on a clock source takes effect at once, without a question, and the chosen tile
    // takes the menu's colour.
    for (const auto& [name, source] : tiles) {
        SCOPED_TRACE(name);
        QQuickItem* tile = scene->item(name);
        scene->click(tile);
        EXPECT_EQ(coreSession.sync, source);
        EXPECT_EQ(tile->property("iconColor").value<QColor>(), ConsoleColors::instance()->audioSyncMenu());
    }

    // The rate changes only through the confirmation's "Change".
    QQuickItem* rate96 = scene->item("sampleRateEntry96kHz");
    // A click on a rate only opens the question. The record is written by the dialog's answer and
    // not by the tile.
    scene->click(rate96);
    EXPECT_TRUE(viewStack().calls().last().contains(QStringLiteral("Confirm Change")));
    QObject* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Confirm Change"));
    EXPECT_EQ(dialog->property("text").toString(),
              QStringLiteral("Clicks or interruption to audio may occur during sample rate change. Ensure outputs are "
                             "muted first."));
    EXPECT_EQ(dialog->property("okText").toString(), QStringLiteral("Change"));
    EXPECT_EQ(dialog->property("cancelText").toString(), QStringLiteral("Cancel"));
    // Counts writes and does not compare the rate, so that writing the old rate again on Cancel
    // would be noticed too.
    const int before = record->sampleRateWrites;
    QMetaObject::invokeMethod(dialog, "cancelClicked");
    EXPECT_EQ(record->sampleRateWrites, before);
    // The same dialog object is answered a second time, this time with its OK signal, so both
    // handlers are tried on one question.
    QMetaObject::invokeMethod(dialog, "okClicked");
    // The enumeration's values are the rates in hertz, so the cast can be compared with 96000.
    EXPECT_EQ(static_cast<int>(record->sampleRateValue), 96000);
    // The mark for the selected rate has moved to 96 kHz and the 48 kHz tile has lost it. The
    // crystal tile shows the new rate too, though the test wrote nothing to engineStatus.
    EXPECT_EQ(subText(rate96), QStringLiteral("Selected sample rate"));
    EXPECT_EQ(subText(scene->item("sampleRateEntry48kHz")), QString());
    EXPECT_EQ(subText(scene->item("internalCrystalEntry")), QStringLiteral("96000Hz"));
}

} // namespace
