/*
 * Checks a button and a rotary with its ring and switch, from serial message to handle signal and
 * from handle call to serial message. State is kept by the component, not by the handle, so a
 * touch or press seen while nobody is bound still counts later. The tests also follow the global
 * target: when the lent handle is released the rotary calls the target's bind(), which may take
 * the rotary back at once.
 */
#include "worksurface/bindings/IGlobalRotaryBindingTarget.h"
#include "worksurface/components/Button.h"
#include "worksurface/components/ButtonHandle.h"
#include "worksurface/components/Rotary.h"
#include "worksurface/components/RotaryHandle.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/tasks/TaskPool.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/support/LogCapture.h"
#include "tests/support/worksurface/RecordingSerialMessageSender.h"
#include "tests/support/worksurface/TestClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;

namespace {

// Side rotary 2 of a master section: rotary 12, ring 12, switch 33.
constexpr quint8 RotaryId = 12;
// The switch has its own id, so one rotary answers to two ids, depending on the message type.
constexpr quint8 SwitchId = 33;

// Counts the calls back from the rotary. onBind lets a test act from inside bind(); unset, it must
// not be called, as an empty std::function throws.
class RecordingGlobalTarget : public IGlobalRotaryBindingTarget
{
public:
    void bind() override
    {
        ++binds;
        if (onBind)
            onBind();
    }
    int binds = 0;
    std::function<void()> onBind;
};

class RotaryTest : public ::testing::Test
{
protected:
    // The clock has to move before the pool runs, or a task due within this step would wait for
    // the next tick.
    void tick(std::chrono::milliseconds step)
    {
        clock.advance(step);
        pool->runPendingTasks();
    }
    QStringList sent() { return sender->take(); }

    TestClock clock;
    std::shared_ptr<RecordingSerialMessageSender> sender = std::make_shared<RecordingSerialMessageSender>();
    std::shared_ptr<TaskPool> pool = std::make_shared<TaskPool>();
    std::shared_ptr<Rotary> rotary =
        std::make_shared<Rotary>(RotaryId, RotaryId, SwitchId, 2, RotaryType::SideRotary, sender, pool);
};

} // namespace

TEST(ButtonTest, ReportsEachChangeOfItsSwitchOnce)
{
    Button button(13, 0, ButtonType::Solo);
    const auto handle = button.takeHandle().lock();
    QSignalSpy pressed(handle.get(), &ButtonHandle::buttonPressed);
    QSignalSpy released(handle.get(), &ButtonHandle::buttonReleased);

    EXPECT_TRUE(button.handle(SerialMessage(SerialMessageType::SwitchState, 13, {1})));
    // Consumed all the same, but a repeated state gives no second signal.
    EXPECT_TRUE(button.handle(SerialMessage(SerialMessageType::SwitchState, 13, {1})));
    EXPECT_EQ(pressed.count(), 1);
    // No state byte: unchanged.
    EXPECT_TRUE(button.handle(SerialMessage(SerialMessageType::SwitchState, 13)));
    EXPECT_TRUE(button.handle(SerialMessage(SerialMessageType::SwitchState, 13, {0})));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);

    EXPECT_FALSE(button.handle(SerialMessage(SerialMessageType::SwitchState, 14, {1})));
    EXPECT_FALSE(button.handle(SerialMessage(SerialMessageType::RotaryTouch, 13, {1})));

    // Without a handle the state is still followed, silently.
    handle->release();
    EXPECT_TRUE(button.handle(SerialMessage(SerialMessageType::SwitchState, 13, {1})));
    const auto next = button.takeHandle().lock();
    QSignalSpy nextPressed(next.get(), &ButtonHandle::buttonPressed);
    // The press at a time without a handle was remembered, so for the new handle this is no
    // change.
    EXPECT_TRUE(button.handle(SerialMessage(SerialMessageType::SwitchState, 13, {1})));
    EXPECT_EQ(nextPressed.count(), 0);
}

TEST_F(RotaryTest, StepsTouchesAndSwitchAreConsumedWithOrWithoutAHandle)
{
    // Steps are signed: the byte 0xFD, 253 unsigned, reads as -3.
    EXPECT_TRUE(rotary->handle(SerialMessage(SerialMessageType::RotarySteps, RotaryId, {0xFD})));
    EXPECT_TRUE(rotary->handle(SerialMessage(SerialMessageType::RotaryTouch, RotaryId, {1})));
    EXPECT_TRUE(rotary->handle(SerialMessage(SerialMessageType::SwitchState, SwitchId, {1})));
    EXPECT_TRUE(rotary->touched());
    EXPECT_TRUE(rotary->pressed());

    const auto handle = rotary->takeHandle().lock();
    QSignalSpy rotated(handle.get(), &RotaryHandle::rotaryRotated);
    QSignalSpy touched(handle.get(), &RotaryHandle::rotaryTouched);
    QSignalSpy pressed(handle.get(), &RotaryHandle::rotaryPressed);
    EXPECT_TRUE(rotary->handle(SerialMessage(SerialMessageType::RotarySteps, RotaryId, {0xFD})));
    EXPECT_TRUE(rotary->handle(SerialMessage(SerialMessageType::RotarySteps, RotaryId, {4})));
    // Touched and pressed were already set before the handle was taken, so these two messages are
    // the first changes it sees, one signal each.
    EXPECT_TRUE(rotary->handle(SerialMessage(SerialMessageType::RotaryTouch, RotaryId, {0})));
    EXPECT_TRUE(rotary->handle(SerialMessage(SerialMessageType::SwitchState, SwitchId, {0})));
    ASSERT_EQ(rotated.count(), 2);
    EXPECT_EQ(rotated.at(0).at(0).value<qint8>(), -3);
    EXPECT_EQ(rotated.at(1).at(0).value<qint8>(), 4);
    EXPECT_EQ(touched.count(), 1);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_FALSE(handle->touched());
    EXPECT_FALSE(handle->pressed());

    // The right type with the wrong one of the two ids is refused, in both directions.
    EXPECT_FALSE(rotary->handle(SerialMessage(SerialMessageType::SwitchState, RotaryId, {1})));
    EXPECT_FALSE(rotary->handle(SerialMessage(SerialMessageType::RotarySteps, SwitchId, {1})));
    EXPECT_FALSE(rotary->handle(SerialMessage(SerialMessageType::FaderPosition, RotaryId, {0, 1})));
}

TEST_F(RotaryTest, TheRingFlashesAtHalfTheIntervalAndOnlyWithAColour)
{
    rotary->takeHandle();
    rotary->sendColor(Qt::red);
    EXPECT_EQ(sent(), QStringList{"rgb 12 #ff0000"});
    rotary->setFlashInterval(400);
    // Not flashing yet; setting the interval just sends the colour again.
    EXPECT_EQ(sent(), QStringList{"rgb 12 #ff0000"});
    rotary->setFlashEnabled(true);
    // Flashing begins with the dark half, so the first tick below brings back the red.
    EXPECT_EQ(sent(), QStringList{"rgb 12 #000000"});
    QStringList ticks;
    for (int i = 0; i < 4; ++i) {
        tick(200ms);
        EXPECT_TRUE(sent().isEmpty());
        tick(1ms);
        ticks << sent();
    }
    EXPECT_EQ(ticks, (QStringList{"rgb 12 #ff0000", "rgb 12 #000000", "rgb 12 #ff0000", "rgb 12 #000000"}));

    // With black there is nothing to alternate with, so the ticks stay silent.
    rotary->sendColor(Qt::black);
    sent();
    tick(201ms);
    EXPECT_TRUE(sent().isEmpty());

    // A new handle stops the flashing; the task goes at its next tick.
    rotary->sendColor(Qt::green);
    rotary->takeHandle();
    EXPECT_FALSE(rotary->flashEnabled());
    EXPECT_EQ(rotary->flashInterval(), 0u);
    sent();
    // The second tick would catch a task that outlived the first.
    tick(201ms);
    tick(201ms);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(RotaryTest, ReleaseDarkensTheRingLaterAndCallsTheGlobalTargetBack)
{
    RecordingGlobalTarget global;
    EXPECT_EQ(rotary->setGlobalBindingTarget(&global), IRotary::AcceptedWithoutHandle);
    auto handle = rotary->takeHandle().lock();
    handle->sendColor(Qt::blue);
    EXPECT_EQ(handle->color(), QColor(Qt::blue));
    EXPECT_EQ(rotary->setGlobalBindingTarget(&global), IRotary::AcceptedWithHandle);
    sent();

    // The global binding takes the rotary straight back.
    std::shared_ptr<RotaryHandle> taken;
    // Runs inside release(), so the rotary has to be free to lend again by the time it calls
    // bind().
    global.onBind = [&] { taken = rotary->takeHandle().lock(); };
    std::weak_ptr<RotaryHandle> first = handle;
    // The local pointer keeps the handle alive while the rotary, within this call, already lends
    // the next one.
    handle->release();
    handle.reset();
    EXPECT_EQ(sent(), QStringList{"rgb 12 #000000 +100ms"});
    EXPECT_EQ(global.binds, 1);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(first.expired());

    // Released handles read black and do nothing.
    const auto released = taken;
    // onBind is still set, so this release puts yet another handle into taken. The copy keeps the
    // old one alive for the reads below.
    released->release();
    EXPECT_EQ(released->color(), QColor(Qt::black));
    EXPECT_EQ(released->flashInterval(), 0u);
    EXPECT_FALSE(released->flashEnabled());
    sent();
    released->sendColor(Qt::red);
    released->setFlashEnabled(true);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(RotaryTest, OneGlobalTargetAtATime)
{
    RecordingGlobalTarget first;
    RecordingGlobalTarget second;
    LogCapture log;
    EXPECT_EQ(rotary->setGlobalBindingTarget(&first), 1);
    EXPECT_EQ(rotary->setGlobalBindingTarget(&first), 1);
    // Refused, with a warning in the log, while the first target is in place; nullptr makes room
    // for the second.
    EXPECT_EQ(rotary->setGlobalBindingTarget(&second), 0);
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             "Rotary global target can be bound only into one binding at the time. Rotary id: 12"));
    EXPECT_EQ(rotary->setGlobalBindingTarget(nullptr), 1);
    EXPECT_EQ(rotary->setGlobalBindingTarget(&second), 1);

    // A target that forgets itself is never called again; another one's clearing changes nothing.
    rotary->clearGlobalBindingTarget(&first);
    // Taking and releasing a handle is what triggers bind().
    rotary->takeHandle().lock()->release();
    EXPECT_EQ(second.binds, 1);
    rotary->clearGlobalBindingTarget(&second);
    rotary->takeHandle().lock()->release();
    EXPECT_EQ(second.binds, 1);
    EXPECT_EQ(first.binds, 0);
}

TEST_F(RotaryTest, AResetResendsTheColourOnlyWhileAFlashIntervalIsSet)
{
    rotary->sendColor(Qt::yellow);
    sent();
    rotary->onEvent(SectionEvent::Reset);
    EXPECT_TRUE(sent().isEmpty());
    // Flashing stays disabled; the interval alone decides whether a reset sends the colour.
    rotary->setFlashInterval(300);
    sent();
    rotary->onEvent(SectionEvent::CalibrationDone);
    EXPECT_TRUE(sent().isEmpty());
    rotary->onEvent(SectionEvent::Reset);
    EXPECT_EQ(sent(), QStringList{"rgb 12 #ffff00"});
}
