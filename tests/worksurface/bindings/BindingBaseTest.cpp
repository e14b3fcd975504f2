/*
 * Checks when a binding takes hold of a surface element and when it lets go, with button and LED
 * bindings on a real surface connection. Presses enter as frames through the fixture and come out
 * as signals of the binding that holds the button. LED states leave as frames that sent() reads
 * after a pass of the connections. A completed binding resolves again when its index, activity or
 * connection changes or a new surface arrives, and the one that resolved last gets the element.
 */
#include "worksurface/bindings/ButtonBinding.h"
#include "worksurface/bindings/LedBinding.h"
#include "worksurface/surface/ISurface.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/support/worksurface/FrameBytes.h"
#include "tests/worksurface/bindings/BindingFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using FrameBytes::bytes;
using FrameBytes::frame;

namespace {

class BindingBaseTest : public ::testing::Test
{
protected:
    // Solo button 3 of section 0 has the id 13 on the surface, and index 5 the id 15. With
    // complete false the test must call componentComplete itself, or leave the binding waiting.
    std::unique_ptr<ButtonBinding> soloButton(int index = 3, bool complete = true)
    {
        return fixture.make<ButtonBinding>(
            [index](ButtonBinding& b) {
                b.setType(ButtonBinding::Solo);
                b.setSectionIndex(0);
                b.setIndex(index);
                b.setActive(true);
            },
            complete);
    }
    // Frame 20 carries a button's id and one byte, 1 for down and 0 for up.
    void press(quint8 id, bool down = true) { fixture.receive(0, frame(20, id, bytes({down}))); }

    BindingFixture fixture;
};

} // namespace

TEST_F(BindingBaseTest, IndicesOutsideAByteAreIgnored)
{
    ButtonBinding binding;
    QSignalSpy sectionChanged(&binding, &ButtonBinding::sectionIndexChanged);
    QSignalSpy indexChanged(&binding, &ButtonBinding::indexChanged);
    EXPECT_EQ(binding.sectionIndex(), 255);
    // Squeezed into a byte, 256 would become 0, 1000 would become 232 and -1 would become 255, so
    // each would name some other index. They are dropped instead, and no signal goes out.
    for (int bad : {256, -1, 1000}) {
        binding.setSectionIndex(bad);
        binding.setIndex(bad);
    }
    EXPECT_EQ(sectionChanged.count(), 0);
    EXPECT_EQ(indexChanged.count(), 0);
    binding.setSectionIndex(2);
    // 255 is still within range, so it is accepted as a change: 2 and then 255 make two signals.
    binding.setSectionIndex(255);
    EXPECT_EQ(binding.sectionIndex(), 255);
    EXPECT_EQ(sectionChanged.count(), 2);
    EXPECT_FALSE(binding.active());

    // 255 matches no element.
    const auto none = soloButton(255);
    QSignalSpy pressed(none.get(), &ButtonBinding::buttonPressed);
    for (quint8 id = 0; id < 43; ++id)
        press(id);
    EXPECT_EQ(pressed.count(), 0);
}

TEST_F(BindingBaseTest, NothingResolvesBeforeCompletionAndCompletionResolvesOnce)
{
    const auto binding = soloButton(3, false);
    QSignalSpy pressed(binding.get(), &ButtonBinding::buttonPressed);
    press(13);
    EXPECT_EQ(pressed.count(), 0);
    binding->componentComplete();
    // The button is still down from the press before completion, so it is let go first to make the
    // next press a change.
    press(13, false);
    press(13);
    EXPECT_EQ(pressed.count(), 1);

    // LED bindings resolve at once on a change of type, complete or not.
    const auto led = fixture.make<LedBinding>(
        [](LedBinding& b) {
            b.setSectionIndex(2);
            b.setActive(true);
            b.setOn(true);
        },
        false);
    EXPECT_TRUE(fixture.sent().isEmpty());
    // Section, activity and on state were set without a type and sent nothing. The type completes
    // the address, and the stored state goes out at once at full brightness, ff.
    led->setType(LedBinding::SpillsetButton);
    EXPECT_EQ(fixture.sent(), QStringList{"11 21 ff 00"});
}

TEST_F(BindingBaseTest, WithoutAConnectionABindingStaysUnbound)
{
    ButtonBinding binding;
    // The same steps as fixture.make, except that no connection is set.
    binding.classBegin();
    binding.setType(ButtonBinding::Solo);
    binding.setSectionIndex(0);
    binding.setIndex(3);
    binding.setActive(true);
    binding.componentComplete();
    QSignalSpy pressed(&binding, &ButtonBinding::buttonPressed);
    press(13);
    EXPECT_EQ(pressed.count(), 0);

    // A connection set later binds it.
    binding.setConnection(&fixture.connection);
    // Again a release first, because the press that nobody heard left the button down.
    press(13, false);
    press(13);
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(BindingBaseTest, AnEmptySurfaceIsIgnored)
{
    QSignalSpy changed(&fixture.connection, &SurfaceConnection::surfaceChanged);
    ISurface* before = fixture.connection.surface();
    // A null surface must leave the current one in place and tell nobody, so existing bindings
    // keep their elements.
    fixture.connection.setSurface(nullptr);
    EXPECT_EQ(fixture.connection.surface(), before);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(fixture.connection.controllerConnection());
}

TEST_F(BindingBaseTest, TheBindingThatResolvedLastHoldsTheElement)
{
    // Both address button 13. The second is completed later, so it alone hears the press and the
    // release.
    const auto first = soloButton();
    const auto second = soloButton();
    QSignalSpy firstPressed(first.get(), &ButtonBinding::buttonPressed);
    QSignalSpy secondPressed(second.get(), &ButtonBinding::buttonPressed);
    QSignalSpy secondReleased(second.get(), &ButtonBinding::buttonReleased);
    press(13);
    press(13, false);
    EXPECT_EQ(firstPressed.count(), 0);
    EXPECT_EQ(secondPressed.count(), 1);
    EXPECT_EQ(secondReleased.count(), 1);

    // Re-resolving takes it back.
    first->setIndex(4);
    // The detour through 4 gives two real index changes, and the second one resolves to button 13
    // again.
    first->setIndex(3);
    press(13);
    EXPECT_EQ(firstPressed.count(), 1);
    EXPECT_EQ(secondPressed.count(), 1);

    // A type change of a button takes effect at the next re-resolution only.
    first->setType(ButtonBinding::Mute);
    // The binding still holds solo button 13 although its type already says Mute.
    press(13, false);
    press(13);
    EXPECT_EQ(firstPressed.count(), 2);
    // Switching off and on resolves with the new type, and mute button 3 of the section has the id
    // 3.
    first->setActive(false);
    first->setActive(true);
    press(3);
    EXPECT_EQ(firstPressed.count(), 3);
}

TEST_F(BindingBaseTest, DeactivationAndDestructionGiveTheElementBack)
{
    auto led = fixture.make<LedBinding>([](LedBinding& b) {
        b.setType(LedBinding::MasterMuteButton);
        b.setSectionIndex(2);
        b.setActive(true);
        b.setOn(true);
    });
    EXPECT_EQ(fixture.sent(), QStringList{"11 20 ff 00"});
    led->setActive(false);
    // Letting go does not darken the LED at once: one pass sends nothing, and the frame with
    // brightness 00 shows up only after further passes.
    EXPECT_TRUE(fixture.sent().isEmpty());
    fixture.pass();
    EXPECT_EQ(fixture.sent(), QStringList{"11 20 00 00"});

    led->setActive(true);
    EXPECT_EQ(fixture.sent(), QStringList{"11 20 ff 00"});
    // Destroying an active binding must have the same effect as deactivating it, or the LED would
    // stay lit.
    led.reset();
    fixture.pass();
    EXPECT_EQ(fixture.sent(), QStringList{"11 20 00 00"});
}

TEST_F(BindingBaseTest, ANewSurfaceIsBoundByEveryCompletedBinding)
{
    const auto binding = soloButton();
    const auto waiting = soloButton(5, false);
    auto next = fixture.build();
    // The new surface is connected before it is handed over, because the move leaves next empty.
    fixture.connectAll(next.get());
    fixture.connection.setSurface(std::move(next));

    QSignalSpy pressed(binding.get(), &ButtonBinding::buttonPressed);
    QSignalSpy waitingPressed(waiting.get(), &ButtonBinding::buttonPressed);
    press(13);
    // Button 15 belongs to the binding that was not completed. A new surface must not bind it
    // early.
    press(15);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(waitingPressed.count(), 0);
}

TEST_F(BindingBaseTest, AConnectionThatGoesFirstLeavesTheBindingUnbound)
{
    auto connection = std::make_unique<SurfaceConnection>(nullptr);
    auto next = fixture.build();
    fixture.connectAll(next.get());
    connection->setSurface(std::move(next));
    auto binding = fixture.make<ButtonBinding>([&](ButtonBinding& b) {
        // make has already set the fixture's connection; this replaces it before completion, so
        // the binding depends on the one destroyed below.
        b.setConnection(connection.get());
        b.setType(ButtonBinding::Solo);
        b.setSectionIndex(0);
        b.setIndex(3);
        b.setActive(true);
    });
    connection.reset();
    EXPECT_EQ(binding->connection(), nullptr);
    // Resolving, letting go and being destroyed must all work with no connection left, without
    // touching the surface that went with it.
    binding->setActive(false);
    binding->setActive(true);
    binding.reset();
}
