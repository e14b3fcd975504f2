/*
 * Tests matrix sends, matrix inputs and the factories that build them. An input gets one source
 * socket and a send to each of the eight matrix buses in the repository, and each send is handed
 * to the bus member factory with its bus. Names travel two ways: a send repeats the name of its
 * bus, while the bus members show the name of the input. The last two tests read names, levels and
 * switches in one thread while another writes them.
 */
#include "core/console/BusRepository.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/MatrixBusSend.h"
#include "core/console/MatrixBusSendFactory.h"
#include "core/console/MatrixInput.h"
#include "core/console/MatrixInputFactory.h"
#include "core/console/MatrixInputListFactory.h"
#include "core/io/ICard.h"
#include "core/io/IReceiverSocket.h"
#include "tests/support/ConcurrentReads.h"
#include "tests/support/LocalSocketFactoryFixture.h"
#include "tests/support/FakeBus.h"
#include "tests/support/FakeConsoleInfo.h"
#include "tests/support/RecordingBusMemberFactory.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Kestrune::Core::DataLoadScope;
using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketMode;
using namespace KestruneCore;

namespace {

class MatrixTest : public LocalSocketFactoryFixture
{
protected:
    MatrixTest()
    {
        // Ids count from 0 and numbers from 1, so bus 5 is number 6 and is called "Matrix 6". The
        // buses enter the repository in id order, and later tests expect an input's sends in that
        // same order.
        for (quint16 id = 0; id < 8; ++id) {
            auto* bus = new FakeBus(id, &owner, BusType::Matrix);
            bus->busMode = BusMode::Matrix;
            bus->number = static_cast<quint16>(id + 1);
            bus->busName = QStringLiteral("Matrix %1").arg(id + 1);
            buses.push_back(bus);
            repository->addMatrixBus(bus);
        }
    }

    QObject owner;
    std::vector<FakeBus*> buses;
    std::shared_ptr<BusRepository> repository = std::make_shared<BusRepository>();
    std::shared_ptr<RecordingBusMemberFactory> members = std::make_shared<RecordingBusMemberFactory>();
    MatrixBusSendFactory sendFactory;
    // Must stay the last member, since it is built from the repository, the send factory and the
    // member factory above. The constructor body adds the buses after this, so the input factory
    // has to look them up when it creates an input.
    MatrixInputFactory inputFactory{repository, &sendFactory, localSockets, meters, members, scopes};
};

TEST_F(MatrixTest, ASendIsOffAtItsLowestLevelAndKeepsItsGainInRange)
{
    FakeBus bus(3);
    MatrixBusSend send(&state, 4, &bus);
    EXPECT_FALSE(send.enabled());
    EXPECT_FLOAT_EQ(send.gain(), -90.0f);
    EXPECT_EQ(send.matrixInputNumber(), 4u);
    EXPECT_EQ(send.loadScope(), DataLoadScope::Recalled);

    QSignalSpy gains(&send, &IMatrixBusSend::gainChanged);
    const struct
    {
        // The cases build on each other, because one send runs through them in order. It starts at
        // -90. Setting 20 stores 10 and is announced, and 10 after that changes nothing. Setting
        // -200 stores -90 and is announced, and a further -90 is silent. The comparison is
        // therefore made with the value after clamping.
        float set;
        float stored;
        bool emitted;
    } cases[] = {{20.0f, 10.0f, true}, {10.0f, 10.0f, false}, {-12.5f, -12.5f, true},
                 {-200.0f, -90.0f, true}, {-90.0f, -90.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        gains.clear();
        send.setGain(c.set);
        EXPECT_FLOAT_EQ(send.gain(), c.stored);
        ASSERT_EQ(gains.count(), c.emitted ? 1 : 0);
        if (c.emitted) {
            EXPECT_FLOAT_EQ(gains.at(0).at(0).toFloat(), c.stored);
        }
    }
}

TEST_F(MatrixTest, RepeatedSendValuesAreAnnouncedOnlyWhenTheConsoleForcesUpdates)
{
    FakeBus bus(0);
    MatrixBusSend send(&state, 1, &bus);
    QSignalSpy gains(&send, &IMatrixBusSend::gainChanged);
    QSignalSpy enables(&send, &IMatrixBusSend::enabledChanged);

    send.setEnabled(true);
    send.setEnabled(true);
    ASSERT_EQ(enables.count(), 1);
    EXPECT_TRUE(enables.at(0).at(0).toBool());

    // The switch goes from on to off and is announced. The gain was never moved from -90, so its
    // default causes no signal.
    send.setDefaults();
    EXPECT_FALSE(send.enabled());
    EXPECT_EQ(enables.count(), 2);
    EXPECT_EQ(gains.count(), 0);

    // Both values already are at their defaults. With forced updates they are announced all the
    // same, which brings the switch to three signals and the gain to its first.
    state.force = true;
    send.setDefaults();
    EXPECT_EQ(enables.count(), 3);
    ASSERT_EQ(gains.count(), 1);
    EXPECT_FLOAT_EQ(gains.at(0).at(0).toFloat(), -90.0f);
}

TEST_F(MatrixTest, ASendAnswersForItsBusAndRepeatsItsRenames)
{
    IMatrixBusSend* send = sendFactory.createMatrixBusSendFor(&state, 2, buses[5], &owner);
    EXPECT_EQ(send->parent(), &owner);
    EXPECT_FALSE(send->enabled());
    EXPECT_FLOAT_EQ(send->gain(), -90.0f);
    EXPECT_EQ(send->busId(), 5u);
    EXPECT_EQ(send->busNumber(), 6u);
    EXPECT_EQ(send->name(), "Matrix 6");

    QSignalSpy names(send, &IMatrixBusSend::nameChanged);
    // The fake bus does not announce a changed name by itself, so the signal is emitted by hand.
    buses[5]->busName = "Delays";
    emit buses[5]->nameChanged();
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(send->name(), "Delays");
    // A rename of another bus must not be repeated, so the count stays at 1.
    emit buses[4]->nameChanged();
    EXPECT_EQ(names.count(), 1);
}

TEST_F(MatrixTest, AnInputHasASourceSocketNamedForItsNumberAndASendToEveryMatrixBus)
{
    // The spy has to exist before the input is created, as the signal is sent during creation.
    QSignalSpy created(&inputFactory, &IMatrixInputFactory::matrixInputCreated);
    IMatrixInput* input = inputFactory.createMatrixInput(&state, 0, &owner);
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(created.count(), 1);
    EXPECT_EQ(created.at(0).at(0).value<IMatrixInput*>(), input);

    EXPECT_EQ(input->parent(), &owner);
    EXPECT_EQ(input->engineId(), 0u);
    EXPECT_EQ(input->inputNumber(), 1u);
    EXPECT_EQ(input->name(), QString());
    EXPECT_EQ(input->loadScope(), DataLoadScope::Recalled);

    const auto source = input->matrixInput();
    ASSERT_TRUE(source);
    // The address uses the engine id, counted from 0, while the socket's name and number use the
    // input number, counted from 1.
    EXPECT_EQ(source->address().address(), "/matrix/0/source");
    EXPECT_EQ(source->name(), "Matrix 1");
    EXPECT_EQ(source->socketNumber(), 1u);
    EXPECT_EQ(source->socketHardwareId(), 30300u);
    EXPECT_EQ(source->mode(), SocketMode::Mono);
    EXPECT_EQ(source->loadScope(), DataLoadScope::Recalled);
    // The source has no meter of its own. It refers to the one disabled meter that the meter
    // factory shares.
    EXPECT_EQ(source->meter().lock(), meters->createDisabledMeter());
    // Creating one input puts exactly one socket on the internal card, and it is the same object
    // that the input returns.
    EXPECT_EQ(internalCardFor(InternalSocketType::MatrixInput)->receiverSockets(),
              std::vector<std::shared_ptr<IReceiverSocket>>{source});

    const auto& sends = input->matrixBusSends();
    ASSERT_EQ(sends.size(), 8u);
    ASSERT_EQ(members->created.size(), 8u);
    for (std::size_t i = 0; i < sends.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sends[i]->busId(), i);
        EXPECT_EQ(sends[i]->matrixInputNumber(), 1u);
        EXPECT_FALSE(sends[i]->enabled());
        // The member factory was called once for each send, in bus order, so the entries can be
        // compared by index.
        EXPECT_EQ(members->created[i].send, sends[i]);
        EXPECT_EQ(members->created[i].bus, buses[i]);
    }
}

TEST_F(MatrixTest, TheBusMembersOfAnInputShowItsNameAndFollowItsRenames)
{
    IMatrixInput* input = inputFactory.createMatrixInput(&state, 3, &owner);
    ASSERT_EQ(members->created.size(), 8u);
    // A QSignalSpy can't be copied or moved, so the vector holds pointers to the spies.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto& c : members->created) {
        // The input starts without a name, and the members show that empty name instead of the
        // socket's "Matrix 4".
        EXPECT_EQ(c.member->memberName(), QString());
        spies.push_back(std::make_unique<QSignalSpy>(c.member, &IBusMember::memberNameChanged));
    }

    QSignalSpy inputNames(input, &IMatrixInput::nameChanged);
    input->setName("Press feed");
    // The second call repeats the same text and must stay silent, for the input as well as for its
    // eight members.
    input->setName("Press feed");
    ASSERT_EQ(inputNames.count(), 1);
    EXPECT_EQ(inputNames.at(0).at(0).toString(), "Press feed");
    for (std::size_t i = 0; i < spies.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(spies[i]->count(), 1);
        EXPECT_EQ(spies[i]->at(0).at(0).toString(), "Press feed");
        EXPECT_EQ(members->created[i].member->memberName(), "Press feed");
    }
    // Renaming the input leaves its socket's name alone.
    EXPECT_EQ(input->matrixInput()->name(), "Matrix 4");
}

TEST_F(MatrixTest, TheListHoldsTenInputsWithEightySends)
{
    FakeConsoleInfo info;
    auto settings = std::make_shared<Kestrune::Core::ConsoleSettings>(&info);
    MatrixInputListFactory listFactory(&inputFactory, settings);

    const auto inputs = listFactory.createMatrixInputs(&state, &owner);
    ASSERT_EQ(inputs.size(), 10u);
    std::size_t sends = 0;
    // The index checks the numbering across the list: input 9 has engine id 9, number 10, address
    // "/matrix/9/source" and a socket named "Matrix 10". Ten inputs with eight sends each give the
    // 80.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(inputs[i]->engineId(), i);
        EXPECT_EQ(inputs[i]->inputNumber(), i + 1);
        EXPECT_EQ(inputs[i]->matrixInput()->address().address(), QStringLiteral("/matrix/%1/source").arg(i));
        EXPECT_EQ(inputs[i]->matrixInput()->name(), QStringLiteral("Matrix %1").arg(i + 1));
        for (IMatrixBusSend* send : inputs[i]->matrixBusSends())
            EXPECT_EQ(send->matrixInputNumber(), i + 1);
        sends += inputs[i]->matrixBusSends().size();
    }
    EXPECT_EQ(sends, 80u);
    EXPECT_EQ(members->created.size(), 80u);
}

} // namespace

TEST_F(MatrixTest, AnotherThreadReadsAWholeNameWhileTheInputIsRenamed)
{
    IMatrixInput* input = inputFactory.createMatrixInput(&state, 0, &owner);
    ASSERT_NE(input, nullptr);
    // Every rename is a new text, so the one replaced is freed while the other thread reads.
    const auto nameFor = [](int step) { return QStringLiteral("Delay fill %1").arg(step); };
    const auto whole = [](const QString& name) {
        bool number = false;
        // The prefix has 11 characters, so mid(11) leaves the digits: "Delay fill 42" gives "42".
        // The comma operator runs the conversion for its success flag and then yields that flag. A
        // mixed or cut text fails one of the two checks.
        return name.startsWith(QStringLiteral("Delay fill ")) && (name.mid(11).toInt(&number), number);
    };
    // Sets a valid name before the reads begin, since an empty name would count as a failure. The
    // writer uses step + 1 so that it does not start with this same text.
    input->setName(nameFor(0));
    // The change goes out with the name released: a receiver may read it again.
    int mismatches = 0;
    // Reads the name from within the signal. A text other than the one the signal carries counts
    // as a mismatch.
    QObject::connect(input, &IMatrixInput::nameChanged, &owner,
                     [&](const QString& name) { mismatches += input->name() == name ? 0 : 1; });

    const int failures = readsFailingDuringWrites(
        100000, [&] { return whole(input->name()); }, [&](int step) { input->setName(nameFor(step + 1)); });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(mismatches, 0);
}

// A recall writes a send's level and switch in its worker while the scene reads them.
TEST_F(MatrixTest, AnotherThreadReadsASendWholeWhileARecallWritesIt)
{
    FakeBus bus(2);
    MatrixBusSend send(&state, 3, &bus);
    const int failures = readsFailingDuringWrites(
        20000,
        [&] {
            // The switch has no wrong value: it is read for the detector only.
            static_cast<void>(send.enabled());
            const float gain = send.gain();
            return gain >= MatrixBusSend::MinimumGain && gain <= MatrixBusSend::MaximumGain;
        },
        [&](int step) {
            // The levels run from 0 down to -89 and start over, so step 95 writes -5. They stay
            // inside the send's range and are never clamped, so a read outside the range can't
            // come from the written values.
            send.setGain(float(-(step % 90)));
            send.setEnabled(step % 2 == 0);
        });
    EXPECT_EQ(failures, 0);
}
