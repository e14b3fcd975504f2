/*
 * Exercises the facades for matrix inputs and their sends, the list models over both, and the
 * selection of sends, against real core objects. The factories form a chain in which each one uses
 * the one before it, so a single call for an input model also yields the inputs, their socket
 * facades and their send models. The tests first follow writes from facade to core and the signals
 * back, then check the models row by row, then drive the selection model through its single and
 * multiple modes. The last test repeats the selection from a small QML scene, using the types as
 * they are registered there.
 */
#include "core/console/MatrixBusSend.h"
#include "core/console/MatrixInput.h"
#include "tests/support/FakeBus.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ModelChecker.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/ui/io/SocketFacadeFixture.h"
#include "ui/io/SenderSocketProxy.h"
#include "ui/strip/MatrixBusSend.h"
#include "ui/strip/MatrixBusSendFactory.h"
#include "ui/strip/MatrixBusSendModel.h"
#include "ui/strip/MatrixBusSendModelFactory.h"
#include "ui/strip/MatrixInput.h"
#include "ui/strip/MatrixInputFactory.h"
#include "ui/strip/MatrixInputModel.h"
#include "ui/strip/MatrixInputModelFactory.h"
#include "ui/strip/MatrixSelectionList.h"
#include "ui/strip/MatrixSelectionModel.h"
#include "ui/strip/StripModule.h"

#include <QQmlContext>
#include <QSignalSpy>

#include <mutex>

#include <vector>

using UserInterface::IMatrixBusSend;
using UserInterface::MatrixSelectionModel;

namespace {

// Real core matrix inputs, each with real sends to four matrix buses and a real source
// socket, shown through the real matrix factories.
class MatrixFacadeTest : public SocketFacadeFixture
{
protected:
    // Sets the number of buses, of sends per input and of rows expected in a send model, so these
    // stay in step.
    static constexpr int BusCount = 4;

    MatrixFacadeTest()
    {
        for (quint16 id = 0; id < BusCount; ++id) {
            auto* bus = new FakeBus(id, &coreOwner, KestruneCore::BusType::Matrix);
            // Names run one ahead of ids: the bus with id 2 is "Matrix 3". The tests rely on this
            // when they look a send up by index and check its name.
            bus->busName = QStringLiteral("Matrix %1").arg(id + 1);
            buses.push_back(bus);
        }
    }

    // Numbers start at 1, because the core input also receives number - 1: coreInput(1) passes 0
    // and 1. The sends are added in bus order, so the send at index n belongs to the bus with id
    // n. They are created with coreOwner, and callers must not delete them.
    KestruneCore::MatrixInput* coreInput(quint16 number)
    {
        std::vector<KestruneCore::IMatrixBusSend*> sends;
        for (FakeBus* bus : buses)
            sends.push_back(new KestruneCore::MatrixBusSend(&sockets.state, number, bus, &coreOwner));
        auto socket = coreReceiver(number, Kestrune::SocketType::Internal);
        return new KestruneCore::MatrixInput(&sockets.state, number - 1, number, sends, socket, &coreOwner);
    }

    // Sends with no input, for the selection.
    std::vector<IMatrixBusSend*> sendFacades(int count)
    {
        std::vector<IMatrixBusSend*> facades;
        for (int i = 0; i < count; ++i) {
            // Buses are reused once there are more sends than buses: with four buses, the send at
            // index 4 goes to bus 0 again.
            auto* core = new KestruneCore::MatrixBusSend(&sockets.state, 1, buses[std::size_t(i % BusCount)],
                                                         &coreOwner);
            facades.push_back(sendFactory.createMatrixBusSend(core, &owner));
        }
        return facades;
    }

    QObject coreOwner;
    std::vector<FakeBus*> buses;
    // Each factory is handed the address of one declared above it. Keeping this order means that a
    // factory is destroyed before the one it uses.
    UserInterface::MatrixBusSendFactory sendFactory;
    UserInterface::MatrixBusSendModelFactory sendModels{&sendFactory};
    UserInterface::MatrixInputFactory inputFactory{&factory, &sendModels};
    UserInterface::MatrixInputModelFactory inputModels{&inputFactory};
};

TEST_F(MatrixFacadeTest, SendFacadeWritesTheCoreAndPassesItsChangesOnWithTheirValues)
{
    KestruneCore::MatrixInput* input = coreInput(1);
    // Index 2 is the send to the bus with id 2, hence the name "Matrix 3" below. The same index is
    // used later to rename that bus.
    KestruneCore::IMatrixBusSend* core = input->matrixBusSends()[2];
    IMatrixBusSend* send = sendFactory.createMatrixBusSend(core, &owner);
    EXPECT_EQ(send->parent(), &owner);
    EXPECT_EQ(send->name(), "Matrix 3");

    QSignalSpy gains(send, &IMatrixBusSend::gainChanged);
    // The first two gains lie outside the range and end at its limits, 10 and -90. The third fits
    // and is stored as written.
    const std::pair<float, float> cases[] = {{20.0f, 10.0f}, {-120.0f, -90.0f}, {-6.5f, -6.5f}};
    for (const auto& [written, stored] : cases) {
        SCOPED_TRACE(written);
        // Cleared in each pass so that the count of 1 and the first recorded signal belong to this
        // write.
        gains.clear();
        send->setProperty("gain", written);
        EXPECT_FLOAT_EQ(core->gain(), stored);
        EXPECT_FLOAT_EQ(send->gain(), stored);
        ASSERT_EQ(gains.count(), 1);
        // The signal carries the new gain as its argument, and it must be the limited value: 10
        // for a written 20.
        EXPECT_FLOAT_EQ(gains.at(0).at(0).toFloat(), stored);
    }

    QSignalSpy enables(send, &IMatrixBusSend::enabledChanged);
    send->setProperty("enabled", true);
    EXPECT_TRUE(core->enabled());
    ASSERT_EQ(enables.count(), 1);
    EXPECT_TRUE(enables.at(0).at(0).toBool());

    QSignalSpy names(send, &IMatrixBusSend::nameChanged);
    // Setting busName is a plain assignment that tells nobody, so the core's signal is emitted by
    // hand to make the facade read the name again.
    buses[2]->busName = "Press";
    emit core->nameChanged();
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(send->property("name").toString(), "Press");

    // The recall-safe switch is followed from the core too.
    QSignalSpy safes(send, &IMatrixBusSend::safeEnabledChanged);
    core->enableSafe(true);
    EXPECT_TRUE(send->safeEnabled());
    EXPECT_EQ(safes.count(), 1);
    // The opposite direction to the step above: now the facade writes and the core has to follow.
    send->setProperty("safeEnabled", false);
    EXPECT_FALSE(core->safeEnabled());
}

TEST_F(MatrixFacadeTest, InputModelListsEveryInputWithItsSendsAndSocketInCoreOrder)
{
    std::vector<KestruneCore::IMatrixInput*> cores{coreInput(1), coreInput(2), coreInput(3)};
    UserInterface::MatrixInputModel* model = inputModels.createMatrixInputModel(cores, &owner);
    ModelChecker checker(model, ModelChecker::RoleTypes::Free);
    EXPECT_EQ(model->parent(), &owner);
    ASSERT_EQ(model->rowCount(), 3);
    // Qt::UserRole is 256, so this role is 257, the literal used in the scene of the last test.
    // Renumbering the role breaks that script.
    EXPECT_EQ(model->roleNames().value(Qt::UserRole + 1), "matrixInput");
    // Rows outside 0 to 2 give null rather than an out-of-range access.
    EXPECT_EQ(model->itemAt(-1), nullptr);
    EXPECT_EQ(model->itemAt(3), nullptr);

    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = model->index(row);
        EXPECT_TRUE(model->flags(index) & Qt::ItemIsEditable);
        auto* input = model->data(index, Qt::UserRole + 1).value<UserInterface::MatrixInput*>();
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input, model->itemAt(row));
        // The facade is offered under its own role alone. A view asking for display text gets an
        // invalid variant.
        EXPECT_FALSE(model->data(index, Qt::DisplayRole).isValid());
        ASSERT_NE(input->matrixInput(), nullptr);
        EXPECT_EQ(input->matrixInput()->coreSocket().lock(), cores[std::size_t(row)]->matrixInput());

        UserInterface::MatrixBusSendModel* sends = input->matrixBusSendModel();
        ModelChecker sendChecker(sends, ModelChecker::RoleTypes::Free);
        EXPECT_EQ(sends->roleNames().value(Qt::UserRole + 1), "matrixBusSend");
        ASSERT_EQ(sends->rowCount(), BusCount);
        // BusCount is one past the last row. The index made for it is invalid, and the model must
        // answer it with an empty variant.
        EXPECT_FALSE(sends->data(sends->index(BusCount), Qt::UserRole + 1).isValid());
        // An invalid index must not be editable, unlike the real rows checked in the loop below.
        EXPECT_FALSE(sends->flags(QModelIndex()) & Qt::ItemIsEditable);
        for (int bus = 0; bus < BusCount; ++bus) {
            auto* send = sends->data(sends->index(bus), Qt::UserRole + 1).value<IMatrixBusSend*>();
            ASSERT_NE(send, nullptr);
            EXPECT_EQ(send->name(), QStringLiteral("Matrix %1").arg(bus + 1));
            EXPECT_TRUE(sends->flags(sends->index(bus)) & Qt::ItemIsEditable);
        }
    }
    // The role after the model's own one is unknown to it and has to yield nothing, even on a
    // valid row.
    EXPECT_FALSE(model->data(model->index(0), Qt::UserRole + 2).isValid());
}

TEST_F(MatrixFacadeTest, InputNameAndSafeFollowTheCore)
{
    KestruneCore::MatrixInput* core = coreInput(1);
    UserInterface::MatrixInput* input = inputFactory.createMatrixInput(core, &owner);
    QSignalSpy names(input, &UserInterface::MatrixInput::nameChanged);
    QSignalSpy safes(input, &UserInterface::MatrixInput::safeEnabledChanged);

    // The name is written on the facade and read in the core. The single signal shows that the
    // write does not come back as a second change.
    input->setProperty("name", "Lobby");
    EXPECT_EQ(core->name(), "Lobby");
    EXPECT_EQ(names.count(), 1);
    input->setProperty("safeEnabled", true);
    EXPECT_TRUE(core->safeEnabled());
    EXPECT_TRUE(input->safeEnabled());
    EXPECT_EQ(safes.count(), 1);
}

TEST_F(MatrixFacadeTest, InputIsNamedAfterTheSourceRoutedToIt)
{
    KestruneCore::MatrixInput* core = coreInput(1);
    UserInterface::MatrixInput* input = inputFactory.createMatrixInput(core, &owner);
    auto coreSocket = std::dynamic_pointer_cast<KestruneCore::ReceiverSocket>(core->matrixInput());
    auto source = coreSender(5);
    QSignalSpy names(input, &UserInterface::MatrixInput::nameChanged);

    route(coreSocket, source);
    // The expected name is read from the sender's own facade, so the test does not depend on how
    // full names are put together. It must not be empty, or the comparisons would also pass for an
    // input that was never named.
    const QString sourceName = senderFacade(source)->fullName();
    ASSERT_FALSE(sourceName.isEmpty());
    EXPECT_EQ(core->name(), sourceName);
    EXPECT_EQ(input->name(), sourceName);
    EXPECT_EQ(names.count(), 1);

    // An empty weak pointer takes the route away. The input loses its name, and that counts as a
    // second change.
    coreSocket->setAudioSource(std::weak_ptr<KestruneCore::ISenderSocket>());
    EXPECT_EQ(core->name(), QString());
    EXPECT_EQ(names.count(), 2);

    // Routed, but the socket shows no sender to name the input after.
    route(coreSocket, source);
    ASSERT_EQ(core->name(), sourceName);
    // Only the facade's view of the sender is emptied; the core route stays. The signal then makes
    // the input facade look again, and since it finds no sender it writes an empty name into the
    // core.
    input->matrixInput()->senderSocket()->setTarget(std::weak_ptr<KestruneCore::ISenderSocket>());
    emit input->matrixInput()->isRoutedChanged();
    EXPECT_EQ(core->name(), QString());
}

TEST_F(MatrixFacadeTest, SafeForAllSendsSwitchesEverySendAndSignalsOnlyAChange)
{
    KestruneCore::MatrixInput* core = coreInput(1);
    UserInterface::MatrixBusSendModel* model = sendModels.createMatrixBusSendModel(core->matrixBusSends(), &owner);
    EXPECT_FALSE(model->safeEnabledForMatrixSends());
    // One safe send out of four is enough for the flag to read true.
    core->matrixBusSends()[1]->enableSafe(true);
    EXPECT_TRUE(model->safeEnabledForMatrixSends());

    QSignalSpy changes(model, &UserInterface::MatrixBusSendModel::safeEnabledForMatrixSendsChanged);
    // The flag is already true through one send, yet the write must still reach the other three.
    // As the flag itself does not change, no signal follows.
    model->setProperty("safeEnabledForMatrixSends", true);
    for (KestruneCore::IMatrixBusSend* send : core->matrixBusSends())
        EXPECT_TRUE(send->safeEnabled());
    EXPECT_EQ(changes.count(), 0);

    // Four sends change, but the flag goes from true to false once, so one signal is expected and
    // not four.
    model->setSafeEnabledForMatrixSends(false);
    for (KestruneCore::IMatrixBusSend* send : core->matrixBusSends())
        EXPECT_FALSE(send->safeEnabled());
    EXPECT_EQ(changes.count(), 1);

    // With no sends there is none that could be safe, so the flag is false. The model is destroyed
    // at the end of the scope and leaves its parent by itself, so owner does not delete it a
    // second time.
    UserInterface::MatrixBusSendModel empty({}, &owner);
    EXPECT_FALSE(empty.safeEnabledForMatrixSends());
}

TEST_F(MatrixFacadeTest, SingleSelectionKeepsOnlyTheLatestSend)
{
    const auto sends = sendFacades(3);
    MatrixSelectionModel model;
    UserInterface::MatrixSelectionList* selection = model.currentSelection();
    model.setSingleSelectionMode(true);
    model.addSelection(sends[0]);

    QSignalSpy changes(&model, &MatrixSelectionModel::currentSelectionChanged);
    model.addSelection(sends[1]);
    // Replacing the selected send signals twice, once for the old send leaving and once for the
    // new one entering.
    EXPECT_EQ(changes.count(), 2);
    ASSERT_EQ(selection->count(), 1);
    EXPECT_EQ(selection->sendAt(0), sends[1]);
    EXPECT_EQ(selection->sendAt(1), nullptr);
    EXPECT_EQ(selection->sendAt(-1), nullptr);
    // The list object stays the same across changes, so a pointer taken early, as here, keeps
    // showing the current selection.
    EXPECT_EQ(model.currentSelection(), selection);
}

TEST_F(MatrixFacadeTest, SwitchingToSingleSelectionClearsOnlyASelectionOfSeveral)
{
    const auto sends = sendFacades(3);
    // One selected send already fits single mode and is kept. With three there is no telling which
    // one to keep, so the selection is emptied.
    for (int selected : {1, 3}) {
        SCOPED_TRACE(selected);
        MatrixSelectionModel model;
        for (int i = 0; i < selected; ++i)
            model.addSelection(sends[std::size_t(i)]);
        QSignalSpy mode(&model, &MatrixSelectionModel::singleSelectionModeEnabledChanged);
        model.setProperty("singleSelectionModeEnabled", true);
        EXPECT_TRUE(model.singleSelectionModeEnabled());
        EXPECT_EQ(mode.count(), 1);
        EXPECT_EQ(model.currentSelection()->count(), selected == 1 ? 1 : 0);
        // Setting the mode it already has must not signal again.
        model.setSingleSelectionMode(true);
        EXPECT_EQ(mode.count(), 1);
    }
}

TEST_F(MatrixFacadeTest, ClearAlwaysSignalsAndDoubleAddsOrMissingRemovesOnlyWarn)
{
    const auto sends = sendFacades(2);
    MatrixSelectionModel model;
    QSignalSpy changes(&model, &MatrixSelectionModel::currentSelectionChanged);
    // Nothing is selected yet, and clear signals all the same.
    model.clear();
    EXPECT_EQ(changes.count(), 1);

    model.addSelection(sends[0]);
    changes.clear();
    // Has to exist before the two calls below, or their warnings would go unrecorded. Both calls
    // leave the selection as it was and give no change signal.
    LogCapture log;
    model.addSelection(sends[0]);
    model.removeSelection(sends[1]);
    EXPECT_TRUE(log.contains(QtWarningMsg, "Cannot add send to selection - send already added."));
    EXPECT_TRUE(log.contains(QtWarningMsg, "Could not remove send from selection"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(model.currentSelection()->count(), 1);
    EXPECT_TRUE(model.currentSelection()->contains(sends[0]));
    EXPECT_FALSE(model.currentSelection()->contains(sends[1]));

    model.removeSelection(sends[0]);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(model.currentSelection()->count(), 0);
}

TEST_F(MatrixFacadeTest, HasEnabledSendsFollowsTheSelectedSendsSwitches)
{
    const auto sends = sendFacades(3);
    MatrixSelectionModel model;
    QSignalSpy flag(&model, &MatrixSelectionModel::hasEnabledSendsChanged);
    model.addSelection(sends[0]);
    model.addSelection(sends[1]);
    EXPECT_FALSE(model.hasEnabledSends());
    // Adding sends that are switched off leaves the flag at false, so it is not announced.
    EXPECT_EQ(flag.count(), 0);

    // Switched from anywhere: here through the facade, as another view would.
    sends[1]->setEnabled(true);
    EXPECT_TRUE(model.hasEnabledSends());
    EXPECT_EQ(flag.count(), 1);

    // A send that is not selected is not watched.
    sends[2]->setEnabled(true);
    EXPECT_EQ(flag.count(), 1);

    // This was the one selected send that was on, so removing it alone turns the flag off.
    model.removeSelection(sends[1]);
    EXPECT_FALSE(model.hasEnabledSends());
    EXPECT_EQ(flag.count(), 2);
    // Nor is one that left the selection.
    sends[1]->setEnabled(false);
    sends[1]->setEnabled(true);
    EXPECT_EQ(flag.count(), 2);

    // This send was switched on before it was selected, so the flag must be worked out when a send
    // is added, not just when one is switched.
    model.addSelection(sends[2]);
    EXPECT_TRUE(model.hasEnabledSends());
    model.clear();
    EXPECT_FALSE(model.hasEnabledSends());
    // The send ends up switched on. A model still watching it after clear would report true here.
    sends[2]->setEnabled(false);
    sends[2]->setEnabled(true);
    EXPECT_FALSE(model.hasEnabledSends());
}

// The matrix view creates its selection and switches the selected sends through it.
TEST_F(MatrixFacadeTest, TheViewSelectsSendsOfAnInputThroughItsOwnSelectionModel)
{
    // QML type registration applies to the whole process, so it must run once even if the test is
    // repeated in the same run.
    static std::once_flag once;
    std::call_once(once, [] {
        QmlTestEngine::registerSceneTypes();
        Kestrune::UI::StripModule::registerUncreatables();
        Kestrune::UI::StripModule::registerTypes();
    });
    KestruneCore::MatrixInput* core = coreInput(1);
    UserInterface::MatrixInput* input = inputFactory.createMatrixInput(core, &owner);
    QmlTestEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("matrixInput"), input);
    // The binding for selected calls count(), and QML does not track calls. It is evaluated again
    // because currentSelection is announced as changed on each add, although the list object stays
    // the same. Without that signal, selected would stay at 0. The literal 257 is Qt::UserRole +
    // 1, the role under which the send model hands out its facades.
    QObject* root = engine.load(R"(
import QtQml 2.0
import kestrune 1.0
QtObject {
    property MatrixSendSelectionModel selection: MatrixSendSelectionModel {}
    property int selected: selection.currentSelection.count()
    property bool anyOn: selection.hasEnabledSends
    function selectFirstTwo() {
        selection.addSelection(matrixInput.matrixBusSendModel.data(matrixInput.matrixBusSendModel.index(0, 0), 257))
        selection.addSelection(matrixInput.matrixBusSendModel.data(matrixInput.matrixBusSendModel.index(1, 0), 257))
        selection.currentSelection.sendAt(1).enabled = true
    }
}
)");
    ASSERT_NE(root, nullptr);
    QMetaObject::invokeMethod(root, "selectFirstTwo");
    EXPECT_EQ(root->property("selected").toInt(), 2);
    EXPECT_TRUE(root->property("anyOn").toBool());
    // sendAt(1) is the send added second, which came from row 1, so the core send at index 1 is on
    // and the one at index 0 is untouched.
    EXPECT_TRUE(core->matrixBusSends()[1]->enabled());
    EXPECT_FALSE(core->matrixBusSends()[0]->enabled());
}

} // namespace
