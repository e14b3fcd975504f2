/*
 * Drives the QML matrix page with synthetic clicks, wheel events, drags and invoked signals, then
 * compares what the page shows with the state of the send objects behind it. SetUp builds from the
 * bottom up: buses, then sends and inputs, then the input model, and last the scene that receives
 * that model. The tests reach the same send from two sides, as a model object through send() and
 * as a delegate item through itemOf(). The page's own selection model is the state that clicks,
 * wheel, rotary and top bar actions share, so the order of clicks inside a test decides what later
 * steps act on.
 */
#include "core/console/MatrixBusSend.h"
#include "core/console/MatrixInput.h"
#include "tests/support/FakeBus.h"
#include "tests/support/ui/FakeUiModel.h"
#include "tests/support/ui/ProgramViewScene.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/ui/io/SocketFacadeFixture.h"
#include "ui/io/SenderSocketProxy.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/FaderResponseCurve.h"
#include "ui/strip/IMatrixBusSend.h"
#include "ui/strip/MatrixBusSendFactory.h"
#include "ui/strip/MatrixBusSendModel.h"
#include "ui/strip/MatrixBusSendModelFactory.h"
#include "ui/strip/MatrixInput.h"
#include "ui/strip/MatrixInputFactory.h"
#include "ui/strip/MatrixInputModel.h"
#include "ui/strip/MatrixInputModelFactory.h"
#include "ui/strip/MatrixSelectionList.h"
#include "ui/strip/MatrixSelectionModel.h"

#include <QColor>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlListReference>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using UserInterface::IMatrixBusSend;
using UserInterface::MatrixSelectionModel;

namespace {

constexpr int kInputs = 3;
constexpr int kBuses = 12;
// The height is small enough that twelve sends do not fit in a list, which SendListsScrollTogether
// needs and asserts.
const QVariantMap kShown{{"width", 1000}, {"height", 400}, {"visible", true}};

// Looks the colour up by property name, so the tests follow the theme instead of fixed values. An
// unknown name yields an invalid QColor rather than an error.
QColor palette(const char* name)
{
    return ConsoleColors::instance()->property(name).value<QColor>();
}

// The matrix page over real core matrix inputs, each with real sends to twelve matrix buses
// and a real source socket, shown through the real matrix factories as the session's inputs.
class MatrixViewTest : public SocketFacadeFixture
{
protected:
    void SetUp() override
    {
        // Ids count from 0 but names from 1, so bus 0 is "Matrix 1" and bus 11 is "Matrix 12".
        for (quint16 id = 0; id < kBuses; ++id) {
            auto* bus = new FakeBus(id, &coreOwner, KestruneCore::BusType::Matrix);
            bus->busName = QStringLiteral("Matrix %1").arg(id + 1);
            buses.push_back(bus);
        }
        std::vector<KestruneCore::IMatrixInput*> cores;
        // The number counts from 1 and the index passed to MatrixInput from 0: number 2 becomes
        // index 1, which the tests address as column(1) and the page titles "Matrix Input 2".
        for (quint16 number = 1; number <= kInputs; ++number) {
            std::vector<KestruneCore::IMatrixBusSend*> sends;
            for (FakeBus* bus : buses)
                sends.push_back(new KestruneCore::MatrixBusSend(&sockets.state, number, bus, &coreOwner));
            // The socket is kept in receivers at the same zero-based index as its input, so a test
            // can route a source to receivers[1] and watch input 1.
            auto socket = coreReceiver(number, Kestrune::SocketType::Internal);
            receivers.push_back(socket);
            cores.push_back(
                new KestruneCore::MatrixInput(&sockets.state, number - 1, number, sends, socket, &coreOwner));
        }
        // The model is made before the scene because the callback below reads the inputs pointer
        // when it hands the session its matrix inputs.
        inputs = inputModels.createMatrixInputModel(cores, &owner);
        scene = std::make_unique<ProgramViewScene>(
            "MatrixView.qml", [this](ControlsTestEngine& engine) { engine.uiModel().session()->matrixInputs = inputs; },
            kShown);
        // A fatal failure here keeps GoogleTest from running the test body, so the tests can use
        // scene and selection without checking them again.
        ASSERT_TRUE(scene->isReady());
        selection = scene->root()->property("selectedSends").value<MatrixSelectionModel*>();
        ASSERT_NE(selection, nullptr);
    }

    // Both indexes count from 0. The model exposes the send object under its first custom role,
    // Qt::UserRole + 1, so a change in the role order of MatrixBusSendModel has to be followed
    // here.
    IMatrixBusSend* send(int input, int bus) const
    {
        UserInterface::MatrixBusSendModel* sends = inputs->itemAt(input)->matrixBusSendModel();
        return sends->data(sends->index(bus), Qt::UserRole + 1).value<IMatrixBusSend*>();
    }

    // The column number in the object name counts from 0. The qPrintable buffer lives until the
    // end of the full expression, so the lookup has to stay in the same statement.
    QQuickItem* column(int input) const
    {
        return ProgramViewScene::item(scene->root(), qPrintable(QStringLiteral("matrixInputColumn%1").arg(input)));
    }

    // Searches below one column, because each column uses the same object names for its parts.
    QQuickItem* sendList(int input) const { return ProgramViewScene::item(column(input), "matrixSendList"); }

    // The shown item of a send, or nullptr while its row is not made.
    QQuickItem* itemOf(int input, int bus) const
    {
        QQuickItem* list = sendList(input);
        QQuickItem* found = nullptr;
        // The call goes through the meta-object by name, and found starts as nullptr so that a
        // failed call also reads as "no item".
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, found), Q_ARG(int, bus));
        return found;
    }

    static QString textIn(QQuickItem* item, const char* name)
    {
        return ProgramViewScene::item(item, name)->property("text").toString();
    }
    static QColor colourIn(QQuickItem* item, const char* name)
    {
        return ProgramViewScene::item(item, name)->property("color").value<QColor>();
    }

    // Sends a real mouse click to the window at the item's position, so it passes through the
    // page's own event handling. A failed assertion leaves only this helper; the calling test
    // carries on.
    void clickSend(int input, int bus, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QQuickItem* item = itemOf(input, bus);
        ASSERT_NE(item, nullptr);
        const QPoint at = scene->windowPoint(item);
        // A list can keep items just outside its visible area, so a non-null item alone does not
        // prove that a click would land on it.
        ASSERT_TRUE(QRect(QPoint(), scene->view().size()).contains(at)) << "send " << bus << " is not shown";
        QTest::mouseClick(&scene->view(), button, modifiers, at);
    }

    // One notch is an angle delta of 120, so notches = -1 sends -120, a turn downwards. The event
    // is delivered synchronously, and the gains can be checked right after the call.
    void wheelOver(int input, int bus, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QQuickItem* item = itemOf(input, bus);
        ASSERT_NE(item, nullptr);
        const QPoint at = scene->windowPoint(item);
        QWheelEvent event(QPointF(at), QPointF(scene->view().mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(&scene->view(), &event);
    }

    // Finds a top bar action by objectName in the page's list property. A missing name is recorded
    // as a test failure and gives nullptr.
    QObject* action(const char* name) const
    {
        QQmlListReference actions(scene->root(), "topBarActions");
        for (int i = 0; i < actions.count(); ++i) {
            if (actions.at(i)->objectName() == QLatin1String(name))
                return actions.at(i);
        }
        ADD_FAILURE() << "no action " << name;
        return nullptr;
    }

    // Calls the action directly instead of clicking its button, so the tests do not depend on
    // where the top bar is drawn.
    static void trigger(QObject* action) { QMetaObject::invokeMethod(action, "trigger"); }

    int selected() const { return selection->currentSelection()->count(); }

    // The gain expected after moving by the given steps along the fader curve. Factor 2 is one
    // move of two steps, computed from the starting gain.
    static float law(float gain, float steps) { return Common::FaderResponseCurve::instance().calculateOffset(gain, steps); }

    // Members are destroyed in reverse order of declaration. Declared first, coreOwner outlives
    // the factories and the scene, and the scene goes before the factories whose objects it shows.
    QObject coreOwner;
    std::vector<FakeBus*> buses;
    std::vector<std::shared_ptr<KestruneCore::ReceiverSocket>> receivers;
    UserInterface::MatrixBusSendFactory sendFactory;
    UserInterface::MatrixBusSendModelFactory sendModels{&sendFactory};
    UserInterface::MatrixInputFactory inputFactory{&factory, &sendModels};
    UserInterface::MatrixInputModelFactory inputModels{&inputFactory};
    UserInterface::MatrixInputModel* inputs = nullptr;
    std::unique_ptr<ProgramViewScene> scene;
    MatrixSelectionModel* selection = nullptr;
};

TEST_F(MatrixViewTest, ShowsEveryInputWithItsSourceAndItsSends)
{
    QQuickItem* view = scene->root();
    EXPECT_EQ(view->property("title").toString(), "Matrix Inputs");
    EXPECT_EQ(view->property("titleColor").value<QColor>(), palette("matrixMenu"));
    for (int input = 0; input < kInputs; ++input) {
        SCOPED_TRACE(input);
        QQuickItem* block = ProgramViewScene::item(column(input), "matrixInputBlock");
        // Nothing is routed yet, so all three blocks show the placeholder name in the dark text
        // colour.
        EXPECT_EQ(textIn(block, "matrixInputName"), "No Input");
        EXPECT_EQ(colourIn(block, "matrixInputName"), palette("darkText"));
        EXPECT_EQ(sendList(input)->property("count").toInt(), kBuses);
    }

    // A routed source names the input and lights its block; a recall-safe input is marked.
    auto source = coreSender(7);
    // Only input 1 gets a source; the checks below look at its column alone.
    route(receivers[1], source);
    QQuickItem* block = ProgramViewScene::item(column(1), "matrixInputBlock");
    const QString sourceName = inputs->itemAt(1)->matrixInput()->senderSocket()->fullName();
    // Without this check an empty name on both sides would let the next comparison pass.
    ASSERT_FALSE(sourceName.isEmpty());
    EXPECT_EQ(textIn(block, "matrixInputName"), sourceName);
    EXPECT_EQ(colourIn(block, "matrixInputName"), palette("lightText"));
    EXPECT_EQ(block->property("color").value<QColor>(), palette("matrixMenu"));
    QQuickItem* border = ProgramViewScene::item(column(1), "matrixSendListSafeBorder");
    EXPECT_FALSE(border->isVisible());
    inputs->itemAt(1)->enableSafe(true);
    // Safe takes precedence over the routed colour: the block was matrixMenu a moment ago and its
    // source is still connected.
    EXPECT_EQ(block->property("color").value<QColor>(), palette("safe"));
    EXPECT_TRUE(border->isVisible());

    // A send: its bus name, gain, switch and fader position follow the core.
    IMatrixBusSend* first = send(0, 0);
    first->setGain(-10.0f);
    first->setEnabled(true);
    QQuickItem* item = itemOf(0, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(textIn(item, "matrixSendName"), "Matrix 1");
    EXPECT_EQ(textIn(item, "matrixSendGain"), "-10.0 dB");
    EXPECT_EQ(textIn(item, "matrixSendOn"), "On");
    // The bar holds a fader position, not decibels, so the expected value is -10 dB sent back
    // through the response curve.
    EXPECT_FLOAT_EQ(ProgramViewScene::item(item, "matrixSendGainBar")->property("value").toFloat(),
                    Common::FaderResponseCurve::instance().reverseConversion(-10.0f));
    first->setEnabled(false);
    EXPECT_EQ(textIn(item, "matrixSendOn"), "Off");
}

TEST_F(MatrixViewTest, ClickingAnInputOpensTheRoutingPageForItsSocket)
{
    RecordingViewStack& stack = scene->engine().viewStack();
    scene->click(ProgramViewScene::item(column(1), "matrixInputBlock"));
    // The whole call list is compared, so a second or different view call would fail too. Input
    // index 1 appears as 2 in the title.
    ASSERT_EQ(stack.calls(), QStringList{"openView IORoutingView.qml Matrix Input 2 false"});
    const QVariantMap options = stack.openedProperties().last();
    EXPECT_EQ(options.value("routeSelectionMode").toInt(), 0);
    EXPECT_EQ(options.value("routeSelectionType").toInt(), 9);
    // Compares object identity: the routing page must receive the core input of the clicked
    // column, not that of a neighbour.
    EXPECT_EQ(options.value("matrixSocket").value<QObject*>(), inputs->itemAt(1)->matrixInput());
}

TEST_F(MatrixViewTest, LeftClicksSelectAndDeselectWithTheColoursOfEachState)
{
    // Bus 1 is switched on and bus 0 left off, so the cases cover both switch states, each
    // selected and then deselected. The same click toggles, which makes the order of the cases
    // matter.
    send(0, 1)->setEnabled(true);
    const struct
    {
        int bus;
        bool select;
        const char* background;
        const char* text;
    } cases[] = {
        {0, true, "matrixSendDimmed", "lightText"},
        {1, true, "matrixSend", "lightText"},
        {0, false, "mediumGrey", "darkText"},
        {1, false, "lightGrey", "lightText"},
    };
    for (const auto& c : cases) {
        // Gives each case its own trace number: bus 1 selected is 11, bus 1 deselected is 10, bus
        // 0 selected is 1 and bus 0 deselected is 0.
        SCOPED_TRACE(c.bus * 10 + c.select);
        clickSend(0, c.bus);
        EXPECT_EQ(selection->currentSelection()->contains(send(0, c.bus)), c.select);
        QQuickItem* item = itemOf(0, c.bus);
        EXPECT_EQ(item->property("color").value<QColor>(), palette(c.background));
        EXPECT_EQ(colourIn(item, "matrixSendName"), palette(c.text));
    }
    EXPECT_EQ(selected(), 0);

    // In single-selection mode a second send replaces the first.
    QObject* mode = action("matrixSelectionModeAction");
    // The label names the mode in force, not the one a click would bring: "Select Multiple" stands
    // while several sends can be selected.
    EXPECT_EQ(mode->property("text").toString(), "Select Multiple");
    trigger(mode);
    EXPECT_TRUE(selection->singleSelectionModeEnabled());
    EXPECT_EQ(mode->property("text").toString(), "Select Single");
    clickSend(0, 2);
    // The second click is on another input, which shows that the limit of one holds across the
    // whole page and not per column.
    clickSend(1, 3);
    ASSERT_EQ(selected(), 1);
    EXPECT_EQ(selection->currentSelection()->sendAt(0), send(1, 3));
    EXPECT_EQ(itemOf(0, 2)->property("selected").toBool(), false);

    // Clear Selection empties it.
    QObject* clear = action("matrixClearSelectionAction");
    // The highlight and the icon follow whether the selection holds anything; one send is still
    // selected at this point.
    EXPECT_TRUE(clear->property("highlightEnabled").toBool());
    EXPECT_EQ(clear->property("iconSource").toUrl().toString(), "qrc:/img/common/touchturn-on");
    trigger(clear);
    EXPECT_EQ(selected(), 0);
    EXPECT_FALSE(clear->property("highlightEnabled").toBool());
    EXPECT_EQ(clear->property("iconSource").toUrl().toString(), "qrc:/img/common/touchturn-off");
}

TEST_F(MatrixViewTest, RightOrMiddleClickSwitchesTheSelectionAndWithAltOnlyTheClickedSend)
{
    // Starts from a mixed selection, one send on and one off, to show which way a joint switch
    // goes.
    send(0, 0)->setEnabled(true);
    clickSend(0, 0);
    clickSend(1, 0);
    ASSERT_EQ(selected(), 2);

    // With at least one selected send on, the whole selection goes off, so send (1, 0), already
    // off, is not flipped on.
    clickSend(1, 0, Qt::RightButton);
    EXPECT_FALSE(send(0, 0)->enabled());
    EXPECT_FALSE(send(1, 0)->enabled());
    // Now no selected send is on, so the selection goes on. The click lands on a send outside the
    // selection, which only triggers the switch.
    clickSend(2, 2, Qt::MiddleButton);
    EXPECT_TRUE(send(0, 0)->enabled());
    EXPECT_TRUE(send(1, 0)->enabled());
    EXPECT_FALSE(send(2, 2)->enabled()) << "a send outside the selection stays";

    // With Alt the clicked send is toggled by itself, even though it belongs to the selection.
    clickSend(1, 0, Qt::RightButton, Qt::AltModifier);
    EXPECT_TRUE(send(0, 0)->enabled());
    EXPECT_FALSE(send(1, 0)->enabled());
    // Alt also works on a send that is not selected, and leaves the selection at two.
    clickSend(2, 2, Qt::RightButton, Qt::AltModifier);
    EXPECT_TRUE(send(2, 2)->enabled());
    EXPECT_EQ(selected(), 2);
}

TEST_F(MatrixViewTest, SideRotaryMovesTheSelectionAlongTheFaderLawWithFactorTwoAwayFromUnity)
{
    QObject* surface = scene->surface();
    ASSERT_NE(surface, nullptr);
    surface->setProperty("masterSectionIndex", 2);
    QObject* rotary = scene->object("matrixSideRotary");
    EXPECT_EQ(rotary->property("type").toInt(), 2);
    EXPECT_EQ(rotary->property("sectionIndex").toInt(), 2);
    EXPECT_EQ(rotary->property("index").toInt(), 4);
    EXPECT_EQ(rotary->property("color").value<QColor>(), QColor("black"));

    // Active only while the page is the current one.
    EXPECT_FALSE(rotary->property("active").toBool());
    // The page starts inactive in this scene, so its status is set by hand. The assertion confirms
    // that the value was taken before the rotary is checked.
    scene->root()->setProperty("viewStatus", 2);
    ASSERT_EQ(scene->root()->property("viewStatus").toInt(), 2) << "ViewStatus.Active";
    EXPECT_TRUE(rotary->property("active").toBool());

    // Gains are set on inputs 0, 1, 2 and so on, and factors holds the steps expected for the send
    // at the same position.
    struct Case
    {
        std::vector<float> gains;
        std::vector<float> factors;
    };
    // From the first send near 0 dB on, every send moves one step per click.
    const Case cases[] = {
        {{-10.0f, 0.1f}, {2, 1}},
        {{0.1f, -10.0f}, {1, 1}},
        {{-20.0f, -0.3f, 5.0f}, {2, 1, 1}},
        {{-0.4f}, {2}},
    };
    for (const Case& c : cases) {
        // Builds a distinct trace number from the first gain and the number of sends; the first
        // case gives -10 * 100 + 2 = -998.
        SCOPED_TRACE(c.gains.front() * 100 + float(c.gains.size()));
        // Clicking toggles, so a send left selected by the previous case would be deselected by
        // the click below.
        QMetaObject::invokeMethod(selection, "clear");
        for (std::size_t i = 0; i < c.gains.size(); ++i) {
            // The gain is set anew for each case because the rotation in the case before has moved
            // it.
            send(int(i), 1)->setGain(c.gains[i]);
            clickSend(int(i), 1);
        }
        // The rotary lights up as soon as something is selected and is black while the selection
        // is empty.
        EXPECT_EQ(rotary->property("color").value<QColor>(), QColor("#FFAA33"));
        QMetaObject::invokeMethod(rotary, "rotaryRotated", Q_ARG(int, 1));
        for (std::size_t i = 0; i < c.gains.size(); ++i)
            EXPECT_FLOAT_EQ(send(int(i), 1)->gain(), law(c.gains[i], c.factors[i])) << i;
    }

    // A press switches the selection: on when none is on, else off.
    send(0, 1)->setEnabled(true);
    // The last case left only send (0, 1) selected. It is on, so the first press turns it off and
    // the second, finding none on, turns it on again.
    rotary->setProperty("pressed", true);
    EXPECT_FALSE(send(0, 1)->enabled());
    rotary->setProperty("pressed", false);
    EXPECT_FALSE(send(0, 1)->enabled()) << "the release does nothing";
    rotary->setProperty("pressed", true);
    EXPECT_TRUE(send(0, 1)->enabled());
    rotary->setProperty("pressed", false);

    QMetaObject::invokeMethod(selection, "clear");
    EXPECT_EQ(rotary->property("color").value<QColor>(), QColor("black"));
}

TEST_F(MatrixViewTest, WheelMovesTheSelectionOneStepAndWithAltOnlyTheSendUnderIt)
{
    send(0, 0)->setGain(-10.0f);
    send(1, 0)->setGain(-20.0f);
    send(2, 0)->setGain(-30.0f);
    clickSend(0, 0);
    clickSend(1, 0);

    // The wheel is turned over an unselected send, yet the two selected ones move. Each moves a
    // single step, without the factor 2 the rotary applies at -10 dB.
    wheelOver(2, 0, 1);
    EXPECT_FLOAT_EQ(send(0, 0)->gain(), law(-10.0f, 1));
    EXPECT_FLOAT_EQ(send(1, 0)->gain(), law(-20.0f, 1));
    EXPECT_FLOAT_EQ(send(2, 0)->gain(), -30.0f);

    // The first wheel turn has already moved this gain, so the moved value is kept as the
    // reference for the Alt step.
    const float first = send(0, 0)->gain();
    wheelOver(2, 0, -1, Qt::AltModifier);
    EXPECT_FLOAT_EQ(send(2, 0)->gain(), law(-30.0f, -1));
    EXPECT_FLOAT_EQ(send(0, 0)->gain(), first);
}

TEST_F(MatrixViewTest, LoadingASessionClearsTheSelection)
{
    clickSend(0, 0);
    clickSend(2, 3);
    ASSERT_EQ(selected(), 2);
    // The selection empties when loading begins, not when it ends. The click after the flag is
    // reset shows that selecting works again.
    scene->engine().uiModel().session()->setSessionLoading(true);
    EXPECT_EQ(selected(), 0);
    scene->engine().uiModel().session()->setSessionLoading(false);
    clickSend(1, 1);
    EXPECT_EQ(selected(), 1);
}

TEST_F(MatrixViewTest, EditingSafesShowsASafeBlockPerInputAndLocksTheSelectionActions)
{
    QObject* safes = action("matrixSafesAction");
    QObject* clear = action("matrixClearSelectionAction");
    QObject* mode = action("matrixSelectionModeAction");
    EXPECT_EQ(safes->property("text").toString(), "Safes");
    EXPECT_EQ(safes->property("iconSource").toUrl().toString(), "qrc:/img/common/padlock-open");
    // Both actions are enabled although nothing is selected, so their enabled state depends on
    // safe editing and not on the selection.
    EXPECT_TRUE(clear->property("enabled").toBool());
    EXPECT_TRUE(mode->property("enabled").toBool());

    trigger(safes);
    EXPECT_TRUE(scene->root()->property("safeEditing").toBool());
    EXPECT_EQ(safes->property("text").toString(), "Done");
    EXPECT_EQ(safes->property("iconSource").toUrl().toString(), "qrc:/img/common/checkmark");
    EXPECT_FALSE(clear->property("enabled").toBool());
    EXPECT_FALSE(mode->property("enabled").toBool());

    // Each input and its sends give way to a safe block that switches the input's safe.
    QQuickItem* block = ProgramViewScene::item(column(1), "matrixInputSafeBlock");
    EXPECT_FALSE(ProgramViewScene::item(column(1), "matrixInputContent")->isVisible());
    ASSERT_TRUE(block->isVisible());
    // The label counts from 1, so column 1 reads "Input 2"; the space before the line break is
    // part of the text.
    EXPECT_EQ(block->property("text").toString(), "Input 2 \n& Sends");
    EXPECT_FALSE(block->property("locked").toBool());
    scene->click(block);
    EXPECT_TRUE(inputs->itemAt(1)->safeEnabled());
    EXPECT_FALSE(inputs->itemAt(0)->safeEnabled());
    EXPECT_TRUE(block->property("locked").toBool());
    // Safe is switched off through the model this time, which shows that the block follows the
    // input's state and not just its own clicks.
    inputs->itemAt(1)->enableSafe(false);
    EXPECT_FALSE(block->property("locked").toBool());
    scene->click(ProgramViewScene::item(column(2), "matrixInputSafeBlock"));
    EXPECT_TRUE(inputs->itemAt(2)->safeEnabled());

    // The same action ends the editing, so the content returns and the locked actions are enabled
    // again.
    trigger(safes);
    EXPECT_FALSE(block->isVisible());
    EXPECT_TRUE(ProgramViewScene::item(column(1), "matrixInputContent")->isVisible());
    EXPECT_FALSE(scene->root()->property("safeEditing").toBool());
    EXPECT_TRUE(clear->property("enabled").toBool());
}

TEST_F(MatrixViewTest, SendListsScrollTogether)
{
    QQuickItem* moved = sendList(1);
    ASSERT_GT(moved->property("contentHeight").toReal(), moved->height()) << "the lists must scroll";
    QQuickItem* top = ProgramViewScene::item(column(1), "matrixSendListTopFade");
    QQuickItem* bottom = ProgramViewScene::item(column(1), "matrixSendListBottomFade");
    // At the top of the list there is nothing above to hint at, only more sends below.
    EXPECT_FALSE(top->isVisible());
    EXPECT_TRUE(bottom->isVisible());

    // A drag on one list.
    const QPoint start = scene->windowPoint(moved, QPointF(moved->width() / 2, moved->height() - 10));
    QTest::mousePress(&scene->view(), Qt::LeftButton, Qt::NoModifier, start);
    // Twenty moves of 10 pixels with a short delay let the list recognise a drag, as a held finger
    // or mouse would produce it.
    for (int dy = 10; dy <= 200; dy += 10)
        QTest::mouseMove(&scene->view(), start - QPoint(0, dy), 10);
    QTest::mouseRelease(&scene->view(), Qt::LeftButton, Qt::NoModifier, start - QPoint(0, 200), 10);
    // The list can keep gliding after the release, so contentY is read only once it has come to
    // rest.
    QTRY_COMPARE_WITH_TIMEOUT(moved->property("moving").toBool(), false, 5000);

    const qreal y = moved->property("contentY").toReal();
    EXPECT_GT(y, 0);
    EXPECT_TRUE(top->isVisible());
    // The two lists that were not touched must stand at exactly the position of the dragged one.
    for (int input : {0, 2}) {
        SCOPED_TRACE(input);
        EXPECT_EQ(sendList(input)->property("contentY").toReal(), y);
    }
    // The press began over the list of sends, so this also checks that releasing after a drag does
    // not count as a click.
    EXPECT_EQ(selected(), 0) << "a drag selects nothing";
}

} // namespace
