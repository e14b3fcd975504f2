/*
 * Checks rotaries and a potentiometer on the master section. A rotary can be shared: one global
 * binding keeps a claim on it, a local binding takes precedence while it is active, and the global
 * one gets it back afterwards. The ring colour, read from the frames, tells who holds the rotary
 * at each moment. The pot tests cover the step from position to whole decibels and the dead band
 * that keeps small movements from being reported.
 */
#include "worksurface/bindings/PotBinding.h"
#include "worksurface/bindings/RotaryBinding.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/worksurface/FrameBytes.h"
#include "tests/worksurface/bindings/BindingFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using FrameBytes::bytes;
using FrameBytes::frame;

namespace {

class RotaryBindingTest : public ::testing::Test
{
protected:
    // Side rotary 2 of the master section: rotary and ring 12, switch 33.
    std::unique_ptr<RotaryBinding> sideRotary(RotaryBinding::RotaryScope scope, QColor color, bool active = true)
    {
        return fixture.make<RotaryBinding>([&](RotaryBinding& b) {
            b.setType(RotaryBinding::SideRotary);
            b.setSectionIndex(2);
            b.setIndex(2);
            b.setScope(scope);
            b.setColor(color);
            b.setActive(active);
        });
    }

    BindingFixture fixture;
};

} // namespace

TEST_F(RotaryBindingTest, DefaultsAndTheRingColour)
{
    RotaryBinding defaults;
    EXPECT_EQ(defaults.color(), QColor(Qt::black));
    EXPECT_EQ(defaults.scope(), RotaryBinding::Local);
    EXPECT_FALSE(defaults.flash()->enabled());
    EXPECT_EQ(defaults.flash()->interval(), 0);

    const auto binding = sideRotary(RotaryBinding::Local, Qt::red);
    EXPECT_EQ(fixture.sent(), QStringList{"12 12 ff 00 00 00"});
    QSignalSpy colorChanged(binding.get(), &RotaryBinding::colorChanged);
    // The same colour gives no signal, yet the frame goes out again.
    binding->setColor(Qt::red);
    EXPECT_EQ(colorChanged.count(), 0);
    EXPECT_EQ(fixture.sent(), QStringList{"12 12 ff 00 00 00"});

    // Steps, touches and presses come through.
    QSignalSpy rotated(binding.get(), &RotaryBinding::rotaryRotated);
    QSignalSpy pressed(binding.get(), &RotaryBinding::pressedChanged);
    // Steps arrive as a signed byte, so FE means two steps back, -2.
    fixture.receive(2, frame(18, 12, bytes({0xFE})));
    fixture.receive(2, frame(20, 33, bytes({1})));
    ASSERT_EQ(rotated.count(), 1);
    EXPECT_EQ(rotated.at(0).at(0).toInt(), -2);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(binding->pressed());

    // Flashing goes to the rotary.
    binding->flash()->setInterval(400);
    // As with an LED, the first frame of flashing is dark.
    binding->flash()->setEnabled(true);
    EXPECT_EQ(fixture.sent(), QStringList{"12 12 00 00 00 00"});
}

TEST_F(RotaryBindingTest, AnInactiveBindingHoldingItsHandleSendsTransparent)
{
    // A binding made active, then switched off without re-resolving (not complete).
    const auto binding = fixture.make<RotaryBinding>(
        [](RotaryBinding& b) {
            b.setType(RotaryBinding::SideRotary);
            b.setSectionIndex(2);
            b.setIndex(2);
            b.setActive(true);
        },
        false);
    // The scope change resolves at once, complete or not.
    binding->setScope(RotaryBinding::Global);
    // Going to Global and back leaves a local binding that holds its handle although it was not
    // completed.
    binding->setScope(RotaryBinding::Local);
    fixture.sent();
    binding->setColor(Qt::green);
    EXPECT_EQ(fixture.sent(), QStringList{"12 12 00 ff 00 00"});
    // An incomplete binding does not resolve on this change, so it keeps the handle. The blue set
    // next must then not show, and zeros are sent in its place.
    binding->setActive(false);
    binding->setColor(Qt::blue);
    EXPECT_EQ(fixture.sent(), QStringList{"12 12 00 00 00 00"});
}

TEST_F(RotaryBindingTest, OneGlobalBindingPerRotaryTakesItWheneverNoLocalOneHoldsIt)
{
    LogCapture log;
    const auto global = sideRotary(RotaryBinding::Global, Qt::yellow);
    EXPECT_EQ(fixture.sent(), QStringList{"12 12 ff ff 00 00"});

    // The first global binding keeps its claim. The second is turned away with a warning, and its
    // cyan is not sent.
    const auto second = sideRotary(RotaryBinding::Global, Qt::cyan);
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             "Rotary global target can be bound only into one binding at the time. Rotary id: 12"));
    EXPECT_TRUE(fixture.sent().isEmpty());

    // A local binding takes the ring although a global one has it, without any warning.
    auto local = sideRotary(RotaryBinding::Local, Qt::magenta);
    EXPECT_EQ(fixture.sent(), QStringList{"12 12 ff 00 ff 00"});
    global->flash()->setInterval(600);

    // The local binding lets go: the ring's black is replaced by the global binding's colour.
    local->setActive(false);
    fixture.pass();
    fixture.pass();
    // This read covers everything since the magenta frame. A single yellow frame means that the
    // black was not sent and that the interval set meanwhile caused no frame of its own.
    EXPECT_EQ(fixture.sent(), QStringList{"12 12 ff ff 00 00"});
    local.reset();
}

TEST_F(RotaryBindingTest, ARotaryNeverCallsAGlobalBindingThatIsGone)
{
    auto global = sideRotary(RotaryBinding::Global, Qt::yellow);
    const auto local = sideRotary(RotaryBinding::Local, Qt::red);
    // The global binding goes while the local one holds the rotary, so its claim has to be
    // withdrawn although it is not in control at that moment.
    global.reset();
    fixture.sent();
    // Would call the destroyed binding.
    local->setActive(false);
    fixture.pass();
    fixture.pass();
    // With no global binding left, the ring stays black instead of turning yellow.
    EXPECT_EQ(fixture.sent(), QStringList{"12 12 00 00 00 00"});

    // Leaving the global scope withdraws the record as well: another may take the place.
    const auto leaving = sideRotary(RotaryBinding::Global, Qt::yellow);
    leaving->setScope(RotaryBinding::Local);
    // Captures only from here on, so that the check concerns the new global binding alone.
    LogCapture log;
    const auto next = sideRotary(RotaryBinding::Global, Qt::white);
    EXPECT_FALSE(log.contains(QtWarningMsg,
                              "Rotary global target can be bound only into one binding at the time. Rotary id: 12"));
}

TEST(PotBindingLawTest, PositionsReadAsWholeDecibels)
{
    // The scale is steep at the bottom, -150 at 0 and -90 at 1, and finer higher up, with 0 dB at
    // 400. Results are whole decibels, so 5, 6 and 7 all read -60 and 8 is the first to read -59.
    // The top end, 500 and 511, reads 11 for both.
    const struct
    {
        int position;
        int value;
    } cases[] = {{0, -150}, {1, -90}, {4, -65}, {5, -60}, {6, -60}, {7, -60}, {8, -59}, {30, -50}, {70, -40},
                 {190, -20}, {260, -10}, {320, -5}, {400, 0}, {450, 5}, {500, 11}, {511, 11}};
    for (const auto& c : cases) {
        // Names the position in a failure message, as all cases share one expectation.
        SCOPED_TRACE(c.position);
        EXPECT_EQ(PotBinding::displayValue(static_cast<unsigned short>(c.position)), c.value);
    }
}

TEST_F(RotaryBindingTest, ThePotReportsReadingsThatMoveMoreThanTheDeadBand)
{
    // The type is left out so that the spy is in place before binding, which reports a first
    // reading at once.
    const auto pot = fixture.make<PotBinding>([](PotBinding& b) {
        b.setSectionIndex(2);
        b.setActive(true);
        b.setColor(Qt::red);
    });
    QSignalSpy turned(pot.get(), &PotBinding::potTurned);
    pot->setType(PotBinding::Headphone);
    // Position 0 reads -150: far from the start's 0.0.
    ASSERT_EQ(turned.count(), 1);
    EXPECT_FLOAT_EQ(turned.at(0).at(0).toFloat(), -150.0f);
    EXPECT_EQ(fixture.sent(), QStringList{"12 18 ff 00 00 00"});

    // 400 reads 0 dB and is reported, 401 and 402 stay within the dead band, and 450 reads 5 dB
    // and is reported. With the first reading that makes three signals.
    for (int position : {400, 401, 402, 450})
        fixture.receive(2, frame(17, 0, bytes({position >> 8, position & 0xFF})));
    ASSERT_EQ(turned.count(), 3);
    EXPECT_FLOAT_EQ(turned.at(1).at(0).toFloat(), 0.0f);
    // The second argument is the position as a fraction of 511.
    EXPECT_FLOAT_EQ(turned.at(1).at(1).toFloat(), float(400 / 511.0));
    EXPECT_FLOAT_EQ(turned.at(2).at(0).toFloat(), 5.0f);
    EXPECT_FLOAT_EQ(pot->lastValue(), 5.0f);
}
