#include "core/console/IBusChannel.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/processing/IInsert.h"
#include "core/processing/IOutput.h"
#include "core/processing/IPassband.h"
#include "tests/support/ui/FakeSpectrumAnalyzer.h"
#include "tests/support/ui/FakeUiModel.h"
#include "tests/support/ui/ItemSearch.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/ui/qml/DynamicsViewFixture.h"
#include "ui/copy/ChannelCopyScope.h"
#include "ui/io/AudioReceiver.h"
#include "ui/presets/Preset.h"
#include "ui/io/AudioSource.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"
#include "ui/io/SenderSocketProxy.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/settings/Notification.h"
#include "ui/settings/NotificationCenter.h"
#include "ui/settings/Notifications.h"
#include "ui/strip/Channel.h"
#include "ui/strip/Insert.h"
#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/MultiDynamics.h"
#include "ui/strip/Output.h"

#include <QQmlContext>
#include <QQmlListReference>
#include <QQuickItem>
#include <QTest>

#include <cmath>

// The root context object "snapshotManager": a test announces the end of a recall.
class SnapshotLoadAnnouncer : public QObject
{
    Q_OBJECT

signals:
    void snapshotLoaded();
};

namespace {

using KestruneCore::KeyedDynamicsMode;
using KestruneCore::MultiBandDynamicsMode;

constexpr int ViewStatusActive = 2;
constexpr int ViewStatusInactivating = 3;

class DynamicsPageTest : public DynamicsViewFixture
{
protected:
    std::unique_ptr<ProgramViewScene> page(const char* file, UserInterface::Channel* shown)
    {
        auto scene = std::make_unique<ProgramViewScene>(
            file,
            [this](ControlsTestEngine& engine) {
                prepare()(engine);
                engine.rootContext()->setContextProperty(QStringLiteral("snapshotManager"), &snapshots);
            },
            QVariantMap{{"channel", QVariant::fromValue<QObject*>(shown)},
                        {"viewStatus", ViewStatusActive},
                        {"visible", true},
                        {"width", 1400},
                        {"height", 700}});
        return scene;
    }

    static void trigger(QQuickItem* page, const char* action)
    {
        QQmlListReference actions(page, "topBarActions");
        for (int i = 0; i < actions.count(); ++i) {
            if (actions.at(i)->objectName() == QLatin1String(action)) {
                QMetaObject::invokeMethod(actions.at(i), "trigger");
                return;
            }
        }
        ADD_FAILURE() << "no action " << action;
    }

    static QString actionText(QQuickItem* page, const char* action)
    {
        QQmlListReference actions(page, "topBarActions");
        for (int i = 0; i < actions.count(); ++i) {
            if (actions.at(i)->objectName() == QLatin1String(action))
                return actions.at(i)->property("text").toString();
        }
        return QString();
    }

    static QQuickItem* indicator(QQuickItem* page, const char* column, int rotary)
    {
        QQuickItem* loader = findItem(findItem(page, QString::fromLatin1(column)), QStringLiteral("rotaryLoader%1").arg(rotary));
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    }

    // A turn or a press of a side rotary, as the work surface reports it.
    static void turn(QQuickItem* page, const char* column, int rotary, int steps)
    {
        QObject* binding = indicator(page, column, rotary)->findChild<QObject*>(QStringLiteral("rotaryIndicatorBinding"));
        ASSERT_NE(binding, nullptr);
        QMetaObject::invokeMethod(binding, "rotaryRotated", Q_ARG(int, steps));
    }
    static void press(QQuickItem* page, const char* column, int rotary)
    {
        QObject* binding = indicator(page, column, rotary)->findChild<QObject*>(QStringLiteral("rotaryIndicatorBinding"));
        ASSERT_NE(binding, nullptr);
        binding->setProperty("pressed", true);
        binding->setProperty("pressed", false);
    }

    QObject* analyserSource(ProgramViewScene& scene, bool left)
    {
        UserInterface::SpectrumAnalyzer* analyser =
            left ? scene.engine().uiModel().spectrumAnalyzerLeft() : scene.engine().uiModel().spectrumAnalyzerRight();
        return analyser->source();
    }

    // The user picks the channels in the picker the page opened and is done.
    static void pick(ProgramViewScene& scene, const QList<UserInterface::Channel*>& picked,
                     UserInterface::Channel* removed = nullptr)
    {
        QObject* picker = scene.engine().window()->property("channelPicker").value<QObject*>();
        ASSERT_NE(picker, nullptr);
        for (UserInterface::Channel* target : picked)
            QMetaObject::invokeMethod(picker, "itemPicked", Q_ARG(QVariant, QVariant::fromValue<QObject*>(target)));
        if (removed)
            QMetaObject::invokeMethod(picker, "itemRemoved", Q_ARG(QVariant, QVariant::fromValue<QObject*>(removed)));
        QMetaObject::invokeMethod(picker, "selectionDone");
        QMetaObject::invokeMethod(picker, "closeView");
    }

    static QVariantMap presetsOptions(ProgramViewScene& scene)
    {
        return scene.engine().window()->property("presetsViewOptions").toMap();
    }

    static QList<Kestrune::UI::Notification*> notifications(ProgramViewScene& scene)
    {
        auto* center = scene.engine().singletonInstance<Kestrune::UI::NotificationCenter*>(
            qmlTypeId("kestrune", 1, 0, "NotificationCenter"));
        QList<Kestrune::UI::Notification*> found;
        if (!center)
            return found;
        Kestrune::UI::Notifications* list = center->notifications();
        for (int row = 0; row < list->rowCount(); ++row)
            found << list->data(list->index(row), Kestrune::UI::Notifications::NotificationRole)
                         .value<Kestrune::UI::Notification*>();
        return found;
    }

    void routePreInsertReturn(int input)
    {
        std::shared_ptr<KestruneCore::IReceiverSocket> in =
            session.inputs.at(input)->insertA()->audioReceiver()->leftSocket().lock();
        ASSERT_TRUE(in);
        in->setAudioSource(session.buses.front()->output()->audioSource()->leftSocket());
    }

    SnapshotLoadAnnouncer snapshots;
};

TEST_F(DynamicsPageTest, MultibandPageIsTitledByModeAndColouredByTheSelectedBand)
{
    coreMulti()->setMode(MultiBandDynamicsMode::SingleBandCompressor);
    session.inputs.front()->setName(QStringLiteral("Kick"));
    auto scene = page("MultiDynamicsView.qml", channel(0));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->root();
    ConsoleColors* colors = ConsoleColors::instance();
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("Compressor"));
    EXPECT_EQ(view->property("subtitle").toString(), QStringLiteral("Kick"));
    EXPECT_EQ(view->property("titleColor").value<QColor>(), colors->multiband2());
    QQuickItem* bandView = scene->item("multiDynamicsBandView");
    EXPECT_EQ(bandView->property("processor").value<QObject*>(), channel(0)->multiDynamics()->singleBandProcessor());
    EXPECT_FALSE(scene->item("bandSelector")->isVisible());
    EXPECT_TRUE(scene->item("singleBandTiming")->isVisible());
    EXPECT_FALSE(scene->item("crossoverSlider")->isVisible());
    EXPECT_EQ(view->property("excludedChannelTypes").toList(),
              (QVariantList{int(KestruneTypes::StripTypeControlGroup), int(KestruneTypes::StripTypeSolo)}));

    // The single-band compressor's attack and release: marked, following the core, written while held.
    QStringList marks;
    for (QQuickItem* mark : ControlScene::itemsNamed(scene->item("singleBandTiming"), QStringLiteral("timeMark")))
        marks << textOf(mark);
    EXPECT_EQ(marks, (QStringList{"2", "10", "100"}));
    KestruneCore::IDynamicsProcessor* single = band(0);
    single->setAttack(0.01f);
    single->setRelease(0.5f);
    QQuickItem* attack = scene->item("attackTimeSlider");
    EXPECT_NEAR(number(attack, "value"), 0.01, 1e-5);
    QQuickItem* handle = findItem(attack, "sliderHandle");
    const QPoint at = scene->windowPoint(handle);
    scene->press(handle);
    QTest::mouseMove(&scene->view(), at + QPoint(30, 0));
    QTest::mouseMove(&scene->view(), at + QPoint(60, 0));
    QTest::mouseRelease(&scene->view(), Qt::LeftButton, Qt::NoModifier, at + QPoint(60, 0));
    EXPECT_GT(single->attack(), 0.011f);
    EXPECT_FLOAT_EQ(single->release(), 0.5f);
    single->setAttack(0.002f);
    EXPECT_NEAR(number(attack, "value"), 0.002, 1e-5);

    coreMulti()->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("MultiBand Comp"));
    EXPECT_TRUE(scene->item("bandSelector")->isVisible());
    QTest::mouseClick(&scene->view(), Qt::LeftButton, Qt::NoModifier, scene->windowPoint(scene->item("bandButton2")));
    EXPECT_EQ(view->property("titleColor").value<QColor>(), colors->multiband3());
    EXPECT_EQ(bandView->property("processor").value<QObject*>(),
              channel(0)->multiDynamics()->multiBandProcessors().at(2));
    EXPECT_EQ(bandView->property("listenButtons").toInt(), 2);

    // The crossover: its handles are the pass band's frequencies, its parts select the bands.
    coreMulti()->passband()->setHighPassFilterFrequency(200.0f);
    coreMulti()->passband()->setLowPassFilterFrequency(3000.0f);
    QQuickItem* crossover = scene->item("crossoverSlider");
    EXPECT_NEAR(number(crossover, "lowValue"), 200, 1e-3);
    EXPECT_NEAR(number(crossover, "highValue"), 3000, 1e-3);
    QQuickItem* low = findItem(crossover, "dualSliderLowHandle");
    QQuickItem* high = findItem(crossover, "dualSliderHighHandle");
    struct Part
    {
        QPoint at;
        int band;
    };
    const QPoint lowAt = scene->windowPoint(low);
    const QPoint highAt = scene->windowPoint(high);
    for (const Part& part : {Part{lowAt, 0}, Part{(lowAt + highAt) / 2, 1}, Part{highAt, 2}, Part{lowAt, 0}}) {
        QTest::mouseClick(&scene->view(), Qt::LeftButton, Qt::NoModifier, part.at);
        EXPECT_EQ(view->property("selectedBand").toInt(), part.band);
    }
    // Dragging the low handle moves the crossover.
    scene->press(low);
    QTest::mouseMove(&scene->view(), lowAt + QPoint(40, 0));
    QTest::mouseMove(&scene->view(), lowAt + QPoint(80, 0));
    QTest::mouseRelease(&scene->view(), Qt::LeftButton, Qt::NoModifier, lowAt + QPoint(80, 0));
    EXPECT_GT(coreMulti()->passband()->highPassFilterFrequency(), 200.0f);

    // All bands: the title keeps the band; leaving multi-band mode leaves all bands.
    QTest::mouseClick(&scene->view(), Qt::LeftButton, Qt::NoModifier, scene->windowPoint(scene->item("allBandsButton")));
    EXPECT_TRUE(scene->item("multiDynamicsAllBands")->isVisible());
    EXPECT_FALSE(bandView->isVisible());
    coreMulti()->setMode(MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_FALSE(view->property("allBandsSelected").toBool());
    EXPECT_TRUE(bandView->isVisible());
}

TEST_F(DynamicsPageTest, MultibandRotariesStepTheCurrentBandOrAllBands)
{
    coreMulti()->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    auto scene = page("MultiDynamicsView.qml", channel(0));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->root();
    const char* rotaries = "multiDynamicsRotaries";
    view->setProperty("selectedBand", 1);
    KestruneCore::IDynamicsProcessor* mid = band(1);
    mid->setThreshold(-20.0f);
    mid->setRatio(3.0f);
    mid->setGain(5.0f);
    mid->setAttack(0.01f);
    mid->setRelease(0.5f);
    band(0)->setThreshold(-30.0f);

    turn(view, rotaries, 1, 2);
    EXPECT_NEAR(mid->threshold(), -19.6f, 1e-4);
    EXPECT_FLOAT_EQ(band(0)->threshold(), -30.0f);
    turn(view, rotaries, 2, 3);
    EXPECT_NEAR(mid->ratio(), 3.0f * 1.1f, 1e-4);
    turn(view, rotaries, 3, -5);
    EXPECT_NEAR(mid->gain(), 4.0f, 1e-4);
    turn(view, rotaries, 4, 7);
    EXPECT_NEAR(mid->attack(), 0.011f, 1e-6);
    press(view, rotaries, 4);
    turn(view, rotaries, 4, -7);
    EXPECT_NEAR(mid->release(), 0.45f, 1e-5);
    EXPECT_NEAR(mid->attack(), 0.011f, 1e-6);
    EXPECT_EQ(textOf(findItem(indicator(view, rotaries, 4), "primaryHint")), QStringLiteral("Attack"));
    EXPECT_EQ(textOf(findItem(indicator(view, rotaries, 4), "secondaryHint")), QStringLiteral("Release"));

    // All bands: the threshold moves every band and reads as "+/- ".
    view->setProperty("allBandsSelected", true);
    for (int i = 0; i < 3; ++i) {
        band(i)->setThreshold(-20.0f);
        band(i)->setGain(10.0f);
        band(i)->setRatio(2.0f);
    }
    turn(view, rotaries, 1, -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(band(i)->threshold(), -20.2f, 1e-4) << i;
    EXPECT_TRUE(findItem(indicator(view, rotaries, 1), "primaryLabel")->property("prefixText").toString()
                    .startsWith(QStringLiteral("+/- ")));
    turn(view, rotaries, 2, 30);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(band(i)->ratio(), 4.0f, 1e-4) << i;
    // The gain moves all bands or none: one band at the top stops an upward step only.
    band(2)->setGain(40.0f);
    turn(view, rotaries, 3, 1);
    EXPECT_FLOAT_EQ(band(0)->gain(), 10.0f);
    EXPECT_FLOAT_EQ(band(2)->gain(), 40.0f);
    turn(view, rotaries, 3, -1);
    EXPECT_NEAR(band(0)->gain(), 9.8f, 1e-4);
    EXPECT_NEAR(band(2)->gain(), 39.8f, 1e-4);
    band(1)->setGain(0.0f);
    turn(view, rotaries, 3, -1);
    EXPECT_NEAR(band(0)->gain(), 9.8f, 1e-4);
    // Rotary 4 moves the crossover points instead, starting with the low one.
    press(view, rotaries, 4);
    view->setProperty("allBandsSelected", false);
    EXPECT_FALSE(indicator(view, rotaries, 4)->property("controllingSecondary").toBool());
    press(view, rotaries, 4);
    view->setProperty("allBandsSelected", true);
    KestruneCore::IPassband* crossover = coreMulti()->passband();
    crossover->setHighPassFilterFrequency(200.0f);
    crossover->setLowPassFilterFrequency(4000.0f);
    EXPECT_EQ(textOf(findItem(indicator(view, rotaries, 4), "primaryHint")), QStringLiteral("HPF"));
    EXPECT_FALSE(indicator(view, rotaries, 4)->property("controllingSecondary").toBool());
    turn(view, rotaries, 4, 4);
    EXPECT_NEAR(crossover->highPassFilterFrequency(), 220.0f, 0.5f);
    press(view, rotaries, 4);
    turn(view, rotaries, 4, -4);
    EXPECT_NEAR(crossover->lowPassFilterFrequency(), 3600.0f, 0.5f);
}

TEST_F(DynamicsPageTest, MultibandPageListensToThePreInsertAndLetsGoWhenLeft)
{
    coreMulti()->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    auto scene = page("MultiDynamicsView.qml", channel(0));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->root();
    UserInterface::Insert* insert = channel(0)->preProcessingInsert();

    // The insert off: what is sent to it.
    EXPECT_EQ(analyserSource(*scene, true), insert->audioSource()->leftSocket());
    EXPECT_EQ(analyserSource(*scene, false), insert->audioSource()->rightSocket());
    // The insert on: the senders routed to its return, none for an unrouted socket.
    routePreInsertReturn(0);
    session.inputs.front()->insertA()->setEnabled(true);
    EXPECT_EQ(analyserSource(*scene, true), insert->audioReceiver()->leftSocket()->senderSocket());
    EXPECT_EQ(analyserSource(*scene, false), nullptr);
    // A recall sets them again.
    scene->engine().uiModel().spectrumAnalyzerLeft()->setSource(nullptr);
    emit snapshots.snapshotLoaded();
    EXPECT_EQ(analyserSource(*scene, true), insert->audioReceiver()->leftSocket()->senderSocket());

    // Leaving the page: no sources, no band listens, no picker.
    band(0)->setListen(true);
    band(2)->setListen(true);
    trigger(view, "modeAction");
    EXPECT_TRUE(scene->item("multiDynamicsModeSelection")->isVisible());
    view->setProperty("viewStatus", ViewStatusInactivating);
    EXPECT_EQ(analyserSource(*scene, true), nullptr);
    EXPECT_EQ(analyserSource(*scene, false), nullptr);
    EXPECT_FALSE(band(0)->listen() || band(2)->listen());
    EXPECT_FALSE(scene->item("multiDynamicsModeSelection")->isVisible());
    // While not active nothing is listened to.
    session.inputs.front()->insertA()->setEnabled(false);
    EXPECT_EQ(analyserSource(*scene, true), nullptr);

    // Another channel: the previous block's listens go off.
    view->setProperty("viewStatus", ViewStatusActive);
    band(1)->setListen(true);
    view->setProperty("channel", QVariant::fromValue<QObject*>(channel(1)));
    EXPECT_FALSE(band(1)->listen());
    EXPECT_EQ(analyserSource(*scene, true), channel(1)->preProcessingInsert()->audioSource()->leftSocket());
    // A solo channel has no analyser source.
    view->setProperty("channel", QVariant::fromValue<QObject*>(firstOfType(KestruneTypes::StripTypeSolo)));
    EXPECT_EQ(analyserSource(*scene, true), nullptr);
}

TEST_F(DynamicsPageTest, MultibandActionsSwitchClearCopyAndOpenPresetsAndTheNeighbouringPages)
{
    coreMulti()->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    auto scene = page("MultiDynamicsView.qml", channel(0));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->root();
    RecordingViewStack& stack = scene->engine().viewStack();

    coreMulti()->setEnabled(false);
    EXPECT_EQ(actionText(view, "onOffAction"), QStringLiteral("Off"));
    trigger(view, "onOffAction");
    EXPECT_TRUE(coreMulti()->enabled());
    EXPECT_EQ(actionText(view, "onOffAction"), QStringLiteral("On"));
    band(0)->setThreshold(-50.0f);
    trigger(view, "clearAction");
    EXPECT_FLOAT_EQ(band(0)->threshold(), -20.0f);

    stack.clearCalls();
    trigger(view, "presetsAction");
    QTest::mouseClick(&scene->view(), Qt::LeftButton, Qt::NoModifier,
                      scene->windowPoint(scene->item("navigationPreviousButton")));
    QTest::mouseClick(&scene->view(), Qt::LeftButton, Qt::NoModifier,
                      scene->windowPoint(scene->item("navigationNextButton")));
    EXPECT_EQ(stack.calls(), (QStringList{"openPresetsView", "openEqOrPassbandView", "openKeyedDynamicsView"}));
    EXPECT_EQ(presetsOptions(*scene).value("allowedScopes").toList(), QVariantList{int(Kestrune::UI::ChannelCopyScope::Dynamics1)});
    EXPECT_EQ(presetsOptions(*scene).value("creationScope").toInt(), int(Kestrune::UI::Preset::Dyn1Scope));
    EXPECT_EQ(presetsOptions(*scene).value("channel").value<QObject*>(), channel(0));
    EXPECT_EQ(scene->item("navigationPreviousButton")->property("text").toString(), QStringLiteral("Equaliser"));
    EXPECT_EQ(scene->item("navigationNextButton")->property("text").toString(), QStringLiteral("Dynamics 2"));

    // Copy into two channels that find no multiband compressor left.
    coreMulti()->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    useUpMultibandCompressors();
    UserInterface::Channel* first = channel(58);
    UserInterface::Channel* second = channel(59);
    ASSERT_EQ(coreMulti(59)->mode(), MultiBandDynamicsMode::SingleBandCompressor);
    session.inputs.at(58)->setName(QStringLiteral("Vox"));
    session.inputs.at(59)->setName(QStringLiteral("Gtr"));
    band(1)->setRatio(6.0f);
    stack.clearCalls();
    trigger(view, "copyAction");
    EXPECT_EQ(stack.calls(), QStringList{QStringLiteral("openChannelPicker")});
    QObject* picker = scene->engine().window()->property("channelPicker").value<QObject*>();
    EXPECT_EQ(picker->property("excludedChannels").toList().value(0).value<QObject*>(), channel(0));
    pick(*scene, {first, second});
    const QList<Kestrune::UI::Notification*> posted = notifications(*scene);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.front()->title(), QStringLiteral("Failed to copy Multiband Dynamics"));
    EXPECT_EQ(posted.front()->description(),
              QStringLiteral("Multiband Compressor limit reached, unable to copy to:\nVox, Gtr"));
    // A channel picked and removed again is left out.
    trigger(view, "copyAction");
    pick(*scene, {first, second}, first);
    QStringList descriptions;
    for (Kestrune::UI::Notification* notification : notifications(*scene))
        descriptions << notification->description();
    EXPECT_EQ(descriptions.size(), 2);
    EXPECT_TRUE(descriptions.contains(QStringLiteral("Multiband Compressor limit reached, unable to copy to:\nGtr")))
        << qPrintable(descriptions.join(QStringLiteral(" | ")));
}

TEST_F(DynamicsPageTest, KeyedPageIsTitledByModeAndRoutesItsKeyInput)
{
    KestruneCore::IKeyedDynamics* keyed = coreKeyed();
    keyed->setMode(KeyedDynamicsMode::KeyedCompressor);
    auto scene = page("KeyedDynamicsView.qml", channel(0));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->root();
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("Side-Chain Comp"));
    EXPECT_EQ(view->property("titleColor").value<QColor>(), ConsoleColors::instance()->dyn2Block());
    EXPECT_EQ(textOf(scene->item("sideChainInputTitle")), QStringLiteral("Side-Chain"));
    EXPECT_TRUE(scene->item("keyedCompressorArea")->isVisible());
    EXPECT_FALSE(scene->item("keyedGateLamps")->isVisible());
    EXPECT_FALSE(scene->item("navigationNextButton")->isVisible());
    EXPECT_EQ(scene->item("navigationPreviousButton")->property("text").toString(), QStringLiteral("Dynamics 1"));
    EXPECT_EQ(view->property("excludedChannelTypes").toList(),
              (QVariantList{int(KestruneTypes::StripTypeControlGroup), int(KestruneTypes::StripTypeSolo)}));

    struct Title
    {
        KeyedDynamicsMode mode;
        const char* title;
    };
    for (const Title& t : {Title{KeyedDynamicsMode::Ducker, "Ducker"}, Title{KeyedDynamicsMode::Gate, "Keyed Gate"}}) {
        keyed->setMode(t.mode);
        EXPECT_EQ(view->property("title").toString(), QLatin1String(t.title));
    }
    EXPECT_EQ(textOf(scene->item("sideChainInputTitle")), QStringLiteral("Key Input"));
    EXPECT_TRUE(scene->item("gateArea")->isVisible());
    EXPECT_TRUE(scene->item("keyedGateLamps")->isVisible());

    // The key input opens the routing page for the side chain and names what is routed.
    RecordingViewStack& stack = scene->engine().viewStack();
    stack.clearCalls();
    scene->click(scene->item("sideChainInputButton"));
    ASSERT_EQ(stack.calls(), QStringList{QStringLiteral("openView IORoutingView.qml Input Selection false")});
    EXPECT_EQ(stack.openedProperties().back().value("routeSelectionType").toInt(), 10);
    EXPECT_EQ(stack.openedProperties().back().value("channel").value<QObject*>(), channel(0));
    EXPECT_EQ(textOf(scene->item("sideChainInputName")), QString());
    keyed->sideChain().lock()->setAudioSource(session.buses.front()->output()->audioSource()->leftSocket());
    const QString busName = channel(60)->output()->audioSource()->leftSocket()->fullName();
    EXPECT_EQ(textOf(scene->item("sideChainInputName")), busName);

    // "Ext." and "Self" switch the side chain.
    keyed->enableSideChain(false);
    EXPECT_EQ(textOf(findItem(scene->item("sideChainSwitch"), "textButtonText")), QStringLiteral("Self"));
    scene->click(scene->item("sideChainSwitch"));
    EXPECT_TRUE(keyed->sideChainEnabled());
    EXPECT_EQ(textOf(findItem(scene->item("sideChainSwitch"), "textButtonText")), QStringLiteral("Ext."));

    // The analysers follow the key signal while it is routed and used.
    EXPECT_EQ(analyserSource(*scene, true), channel(0)->keyedDynamics()->sideChain()->senderSocket());
    EXPECT_EQ(analyserSource(*scene, false), channel(0)->keyedDynamics()->sideChain()->senderSocket());
    keyed->enableSideChain(false);
    EXPECT_EQ(analyserSource(*scene, true), channel(0)->preProcessingInsert()->audioSource()->leftSocket());

    // The gate's listen button, and leaving the page switches it off with the analysers.
    scene->click(scene->item("gateListenButton"));
    EXPECT_TRUE(keyed->processor()->listen());
    view->setProperty("viewStatus", ViewStatusInactivating);
    EXPECT_FALSE(keyed->processor()->listen());
    EXPECT_EQ(analyserSource(*scene, true), nullptr);

    stack.clearCalls();
    trigger(view, "presetsAction");
    scene->click(scene->item("navigationPreviousButton"));
    EXPECT_EQ(stack.calls(), (QStringList{"openPresetsView", "openMultiDynamicsView"}));
    EXPECT_EQ(presetsOptions(*scene).value("allowedScopes").toList(), QVariantList{int(Kestrune::UI::ChannelCopyScope::Dynamics2)});
    EXPECT_EQ(presetsOptions(*scene).value("creationScope").toInt(), int(Kestrune::UI::Preset::Dyn2Scope));
}

TEST_F(DynamicsPageTest, KeyedRotariesByMode)
{
    KestruneCore::IKeyedDynamics* keyed = coreKeyed();
    keyed->setMode(KeyedDynamicsMode::Gate);
    auto scene = page("KeyedDynamicsView.qml", channel(0));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->root();
    const char* rotaries = "keyedDynamicsRotaries";
    KestruneCore::IDynamicsProcessor* processor = keyed->processor();
    processor->setThreshold(-20.0f);
    processor->setRange(-40.0f);
    processor->setAttack(0.007f);
    processor->setHold(0.14f);
    processor->setRelease(0.7f);

    turn(view, rotaries, 1, 2);
    EXPECT_NEAR(processor->threshold(), -19.5f, 1e-4);
    press(view, rotaries, 1);
    turn(view, rotaries, 1, -3);
    EXPECT_NEAR(processor->range(), -43.0f, 1e-4);
    EXPECT_NEAR(processor->threshold(), -19.5f, 1e-4);
    turn(view, rotaries, 2, 7);
    EXPECT_NEAR(processor->attack(), 0.0077f, 1e-6);
    turn(view, rotaries, 3, -7);
    EXPECT_NEAR(processor->hold(), 0.126f, 1e-5);
    turn(view, rotaries, 4, 14);
    EXPECT_NEAR(processor->release(), 0.84f, 1e-5);
    for (int rotary = 1; rotary <= 4; ++rotary)
        EXPECT_TRUE(indicator(view, rotaries, rotary)->isEnabled()) << rotary;

    // The keyed compressor: ratio, gain, attack and release; the threshold has no range.
    keyed->setMode(KeyedDynamicsMode::KeyedCompressor);
    processor->setThreshold(-20.0f);
    processor->setRatio(2.0f);
    processor->setGain(3.0f);
    processor->setAttack(0.01f);
    processor->setRelease(0.5f);
    QObject* first = indicator(view, rotaries, 1);
    first->setProperty("controllingSecondary", false);
    EXPECT_FALSE(first->property("secondaryEnabled").toBool());
    turn(view, rotaries, 1, -4);
    EXPECT_NEAR(processor->threshold(), -21.0f, 1e-4);
    turn(view, rotaries, 2, 35);
    EXPECT_NEAR(processor->ratio(), 3.0f, 1e-4);
    turn(view, rotaries, 3, 5);
    EXPECT_NEAR(processor->gain(), 4.0f, 1e-4);
    turn(view, rotaries, 4, 7);
    EXPECT_NEAR(processor->attack(), 0.011f, 1e-6);
    press(view, rotaries, 4);
    turn(view, rotaries, 4, -7);
    EXPECT_NEAR(processor->release(), 0.45f, 1e-5);

    // Rotaries act only while the page is on top.
    view->setProperty("viewStatus", ViewStatusInactivating);
    EXPECT_FALSE(indicator(view, rotaries, 2)->isEnabled());
}

TEST_F(DynamicsPageTest, KeyedCopyTakesTheKeyedBlockIntoEachPickedChannel)
{
    KestruneCore::IKeyedDynamics* keyed = coreKeyed();
    keyed->setMode(KeyedDynamicsMode::Ducker);
    keyed->processor()->setThreshold(-33.0f);
    auto scene = page("KeyedDynamicsView.qml", channel(0));
    ASSERT_TRUE(scene->isReady());
    trigger(scene->root(), "copyAction");
    pick(*scene, {channel(3), channel(4), channel(5)}, channel(5));
    for (int input : {3, 4}) {
        EXPECT_EQ(coreKeyed(input)->mode(), KeyedDynamicsMode::Ducker) << input;
        EXPECT_FLOAT_EQ(coreKeyed(input)->processor()->threshold(), -33.0f) << input;
    }
    EXPECT_NE(coreKeyed(5)->processor()->threshold(), -33.0f);
    EXPECT_TRUE(notifications(*scene).isEmpty());
}

} // namespace

#include "DynamicsPageTest.moc"
