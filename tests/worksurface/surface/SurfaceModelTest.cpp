/*
 * Checks the surface as a whole: its sections, the elements in them, and the traffic between bound
 * handles and the serial links. bind() looks up an element by type, section and index and returns
 * a weak handle. What a handle sends is queued and reaches the link during a pass of the fixture,
 * while received frames travel from the connection through the handlers of the section to the
 * handle's signals. Traffic needs connectAll() first. In the expected frames, type and device are
 * decimal and the payload is hexadecimal.
 */
#include "worksurface/components/ButtonHandle.h"
#include "worksurface/components/FaderHandle.h"
#include "worksurface/components/IButton.h"
#include "worksurface/components/ILed.h"
#include "worksurface/components/IMeter.h"
#include "worksurface/components/IPot.h"
#include "worksurface/components/IRgbLed.h"
#include "worksurface/components/IRotary.h"
#include "worksurface/components/LedHandle.h"
#include "worksurface/components/MeterHandle.h"
#include "worksurface/components/PotHandle.h"
#include "worksurface/components/RgbLedHandle.h"
#include "worksurface/components/RotaryHandle.h"
#include "worksurface/bindings/IGlobalRotaryBindingTarget.h"
#include "worksurface/connection/ISectionConnection.h"
#include "worksurface/connection/ISerialMessageHandlerRepository.h"
#include "worksurface/serial/SerialMessageQueue.h"
#include "worksurface/surface/ComponentFactory.h"
#include "worksurface/surface/ConnectionFactory.h"
#include "worksurface/surface/ISection.h"
#include "worksurface/surface/Section.h"
#include "worksurface/surface/SectionFactory.h"
#include "worksurface/surface/Surface.h"
#include "worksurface/surface/SurfaceFactory.h"
#include "worksurface/tasks/TaskPool.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/support/worksurface/FrameBytes.h"
#include "tests/support/worksurface/RecordingSerialMessageSender.h"
#include "tests/support/worksurface/SurfaceFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;
using FrameBytes::bytes;
using FrameBytes::frame;

namespace {

class RecordingRepository : public ISerialMessageHandlerRepository
{
public:
    // Keeps the handlers in the order of their adding, which is what the order test compares.
    void add(const std::shared_ptr<ISerialMessageHandler>& handler) override { handlers.push_back(handler); }
    std::vector<std::shared_ptr<ISerialMessageHandler>> handlers;
};

class SilentTarget : public IGlobalRotaryBindingTarget
{
public:
    // Does nothing, as the tests look only at the number returned when a target is bound.
    void bind() override {}
};

// Reaches sections and connections that the interface does not offer. The fixture must have a
// surface, so this is not for SurfaceMode::Unknown; another implementation of the interface would
// make the cast throw.
Surface& concrete(SurfaceFixture& fixture)
{
    return dynamic_cast<Surface&>(*fixture.surface);
}

template <typename T>
std::shared_ptr<ISerialMessageHandler> asHandler(const std::shared_ptr<T>& component)
{
    // Casts across from a component interface to the handler interface of the same object. The
    // result is null for a component that handles no messages, and shares ownership otherwise.
    return std::dynamic_pointer_cast<ISerialMessageHandler>(component);
}

} // namespace

TEST(SurfaceModelTest, SectionsHaveTheComponentsOfTheirPlace)
{
    SurfaceFixture m40(SurfaceMode::M40);
    SurfaceFixture m60(SurfaceMode::M60);
    ASSERT_EQ(concrete(m40).sections().size(), 2u);
    ASSERT_EQ(concrete(m60).sections().size(), 3u);

    // Ten strips give 10 faders, 20 buttons with 20 LEDs for mute and solo, and 10 rotaries. The
    // master section adds one fader, seven buttons with their LEDs, six side rotaries, six logos,
    // two meters and the pot.
    const struct
    {
        const char* name;
        ISection& section;
        std::size_t faders, buttons, leds, rotaries, rgbLeds, meters;
        bool pot;
    } cases[] = {
        {"M40 strips", *concrete(m40).sections()[0], 10, 20, 20, 10, 0, 0, false},
        {"M40 master", *concrete(m40).sections()[1], 11, 27, 27, 16, 6, 2, true},
        {"M60 strips", *concrete(m60).sections()[1], 10, 20, 20, 10, 0, 0, false},
        {"M60 master", *concrete(m60).sections()[2], 11, 27, 27, 16, 6, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.section.faders().size(), c.faders);
        EXPECT_EQ(c.section.buttons().size(), c.buttons);
        EXPECT_EQ(c.section.leds().size(), c.leds);
        EXPECT_EQ(c.section.rotaries().size(), c.rotaries);
        EXPECT_EQ(c.section.rgbLeds().size(), c.rgbLeds);
        EXPECT_EQ(c.section.meters().size(), c.meters);
        EXPECT_EQ(bool(c.section.headphonePot()), c.pot);
    }
    // One link is made for each section, none for the surface itself.
    EXPECT_EQ(m60.links->links.size(), 3u);
}

TEST(SurfaceModelTest, HandlersAreAddedComponentsFirstButtonsBeforeTheirLedsAndNoMeters)
{
    TestClock clock;
    const auto pool = std::make_shared<TaskPool>();
    auto settings = std::make_shared<Settings>();
    settings->setMode(SurfaceMode::M40);
    SectionFactory factory(nullptr, std::make_shared<ComponentFactory>(pool));
    RecordingRepository repository;
    const auto sender = std::make_shared<RecordingSerialMessageSender>();
    // Index 1 is the master section of an M40, the one with all kinds of components.
    const auto section = factory.create(settings, repository, sender, 1);

    const auto& h = repository.handlers;
    // One pot, 11 faders, 27 buttons, 27 LEDs, 16 rotaries, six logos and the section itself make
    // 89. The two meters are left out because nothing is received for them.
    ASSERT_EQ(h.size(), 1u + 11 + 27 + 27 + 16 + 6 + 1);
    // Strip 0: fader, mute button, mute LED, solo button, solo LED, rotary.
    EXPECT_EQ(h[0], asHandler(section->faders()[0]));
    EXPECT_EQ(h[1], asHandler(section->buttons()[0]));
    EXPECT_EQ(h[2], asHandler(section->leds()[0]));
    EXPECT_EQ(h[3], asHandler(section->buttons()[1]));
    EXPECT_EQ(h[4], asHandler(section->leds()[1]));
    EXPECT_EQ(h[5], asHandler(section->rotaries()[0]));
    // The section comes last, after all of its components.
    EXPECT_EQ(h.back(), std::dynamic_pointer_cast<ISerialMessageHandler>(section));
    for (const auto& meter : section->meters())
        for (const auto& handler : h)
            EXPECT_NE(static_cast<void*>(handler.get()), static_cast<void*>(meter.get()));

    // The navigation buttons in their order, then the side rotaries, the pot and the logos.
    const std::size_t navigation = 6 * 10 + 3;
    // Ten strips of six handlers take indexes 0 to 59, and the master strip's fader, button and
    // LED 60 to 62, so navigation starts at 63. Six buttons, each followed by its LED, fill
    // offsets 0 to 11, which puts Spillset, the sixth, at 10. Six side rotaries follow at 12 to
    // 17.
    EXPECT_EQ(std::dynamic_pointer_cast<IButton>(h[navigation])->type(), ButtonType::LayerDown);
    EXPECT_EQ(std::dynamic_pointer_cast<IButton>(h[navigation + 10])->type(), ButtonType::Spillset);
    EXPECT_EQ(std::dynamic_pointer_cast<IRotary>(h[navigation + 12])->type(), RotaryType::SideRotary);
    EXPECT_EQ(h[navigation + 18], asHandler(section->headphonePot()));
    EXPECT_EQ(std::dynamic_pointer_cast<IRgbLed>(h[navigation + 19])->type(), RgbLedType::NameLogo);

    // The pot asks for its position from the start: every second a request for device 0.
    clock.advance(1001ms);
    pool->runPendingTasks();
    EXPECT_TRUE(sender->take().contains("potRequest 0"));
}

TEST(SurfaceModelTest, ElementsAnswerUnderTheirDeviceIds)
{
    SurfaceFixture fixture(SurfaceMode::M60);
    fixture.connectAll();
    ISurface& surface = *fixture.surface;

    // Buttons: a switch frame for the id reaches the bound handle.
    const struct
    {
        ButtonType type;
        quint8 section;
        quint8 index;
        quint8 id;
    } buttons[] = {
        {ButtonType::Solo, 0, 3, 13},        {ButtonType::Mute, 1, 9, 9},           {ButtonType::MasterMute, 2, 0, 20},
        {ButtonType::NextSnapsthot, 2, 0, 39}, {ButtonType::Spillset, 2, 0, 37}, {ButtonType::LayerDown, 2, 0, 42},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(int(b.id));
        const auto handle = surface.bind(b.type, b.section, b.index).lock();
        // bind() returns a weak pointer. The locked copy keeps the handle alive while the spy
        // watches it.
        ASSERT_TRUE(handle);
        QSignalSpy pressed(handle.get(), &ButtonHandle::buttonPressed);
        fixture.receive(b.section, frame(20, b.id, bytes({1})));
        EXPECT_EQ(pressed.count(), 1);
    }

    // LEDs: the frame goes out with the LED's id.
    const struct
    {
        LedType type;
        quint8 index;
        const char* frame;
    } leds[] = {
        {LedType::NextSnapsthotButton, 0, "11 23 ff 00"},
        {LedType::SpillsetButton, 0, "11 21 ff 00"},
        {LedType::SoloButton, 4, "11 14 ff 00"},
    };
    for (const auto& l : leds) {
        SCOPED_TRACE(l.frame);
        surface.bind(l.type, 2, l.index).lock()->sendLedOn(true);
        fixture.pass();
        EXPECT_EQ(fixture.frames(2), QStringList{l.frame});
    }

    // Side rotary 2: steps on 12, ring on 12, switch on 33.
    const auto rotary = surface.bind(RotaryType::SideRotary, 2, 2).lock();
    QSignalSpy rotated(rotary.get(), &RotaryHandle::rotaryRotated);
    QSignalSpy pressed(rotary.get(), &RotaryHandle::rotaryPressed);
    fixture.receive(2, frame(18, 12, bytes({2})));
    fixture.receive(2, frame(20, 33, bytes({1})));
    EXPECT_EQ(rotated.count(), 1);
    EXPECT_EQ(pressed.count(), 1);
    rotary->sendColor(Qt::red);
    fixture.pass();
    EXPECT_EQ(fixture.frames(2), QStringList{"12 12 ff 00 00 00"});

    // Logos 16 to 21 in order.
    int id = 16;
    for (RgbLedType type : {RgbLedType::NameLogo, RgbLedType::MainLogo, RgbLedType::HeadphoneLogo,
                            RgbLedType::SnapshotLogo, RgbLedType::DashboardLogo, RgbLedType::OverviewLogo}) {
        surface.bind(type, 2, 0).lock()->sendColor(Qt::white);
        fixture.pass();
        EXPECT_EQ(fixture.frames(2), QStringList{QStringLiteral("12 %1 ff ff ff 00").arg(id++)});
    }

    // The pot reports as device 0 and shows its colour on 18; meters are 0 and 1.
    const auto pot = surface.bind(PotType::Headphone, 2, 0).lock();
    QSignalSpy turned(pot.get(), &PotHandle::potValueChanged);
    fixture.receive(2, frame(17, 0, bytes({0, 40})));
    EXPECT_EQ(turned.count(), 1);
    // Meter levels are converted before they are sent, and not in proportion: 255 becomes 24,
    // while 200 becomes 13 and not about 19.
    surface.bind(MeterType::MasterLeft, 2, 0).lock()->sendLevel(200);
    surface.bind(MeterType::MasterRight, 2, 0).lock()->sendLevel(255);
    fixture.pass();
    EXPECT_EQ(fixture.frames(2), (QStringList{"13 0 0d", "13 1 18"}));
}

TEST(SurfaceModelTest, LookUpFindsOnlyElementsThatExist)
{
    SurfaceFixture fixture(SurfaceMode::M40);
    ISurface& surface = *fixture.surface;
    // Faders of a section run from 0 to 9, so 10 is the first index that finds nothing.
    EXPECT_TRUE(surface.bind(FaderType::Fader, 0, 10).expired());
    // The master fader is found by section and type alone; the index of 7 is not looked at.
    // Section 0 has no master fader, so there the same call fails.
    EXPECT_FALSE(surface.bind(FaderType::MasterFader, 1, 7).expired());
    EXPECT_TRUE(surface.bind(FaderType::MasterFader, 0, 7).expired());
    // These types have names but no element behind them, even in the master section. Callers have
    // to expect an expired handle for them.
    EXPECT_TRUE(surface.bind(ButtonType::MasterSolo, 1, 0).expired());
    EXPECT_TRUE(surface.bind(ButtonType::UnderscreenRotary, 1, 0).expired());
    EXPECT_TRUE(surface.bind(RgbLedType::SideRotaryButton, 1, 0).expired());
    EXPECT_TRUE(surface.bind(LedType::MasterSoloButton, 1, 0).expired());
    EXPECT_TRUE(surface.bind(PotType::Headphone, 0, 0).expired());
    EXPECT_TRUE(surface.bind(PotType::None, 1, 0).expired());
    EXPECT_TRUE(surface.bind(MeterType::MasterLeft, 0, 0).expired());
    EXPECT_TRUE(surface.bind(RotaryType::SideRotary, 0, 0).expired());
    EXPECT_TRUE(surface.bind(FaderType::Fader, 2, 0).expired());

    const auto first = surface.bind(FaderType::Fader, 0, 4);
    ASSERT_FALSE(first.expired());
    // Binding an element again replaces its handle. The first one expires at once, so whoever held
    // it has to check before use.
    const auto second = surface.bind(FaderType::Fader, 0, 4);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.lock()->isFor(FaderType::Fader, 0, 4));

    SilentTarget target;
    // 0 means that no such rotary exists, so section 0 gets it. An existing rotary gives 1 at
    // first, and 2 after a handle was bound in between, although the target is the same. The
    // number therefore does not identify the target.
    EXPECT_EQ(surface.bindRotaryGlobalTarget(RotaryType::SideRotary, 0, 0, &target), 0);
    EXPECT_EQ(surface.bindRotaryGlobalTarget(RotaryType::SideRotary, 1, 5, &target), 1);
    const auto rotary = surface.bind(RotaryType::SideRotary, 1, 5);
    EXPECT_EQ(surface.bindRotaryGlobalTarget(RotaryType::SideRotary, 1, 5, &target), 2);
}

TEST(SurfaceModelTest, StatusRepliesReachTheSectionInformation)
{
    SurfaceFixture fixture(SurfaceMode::M40);
    fixture.connectAll();
    SectionInfoModel& info = fixture.singleton.info(1);
    QSignalSpy version(&info, &SectionInfoModel::versionChanged);
    // The version is the second byte, 0x22 = 34, and the temperature the third. Both the section
    // and its information model have to show them.
    fixture.receive(1, frame(0, 0, bytes({0x0A, 0x22, 56})));
    EXPECT_EQ(info.version(), 34);
    EXPECT_EQ(info.temperature(), 56);
    const auto& section = concrete(fixture).sections()[1];
    EXPECT_EQ(section->firmwareVersion(), 34);
    EXPECT_EQ(section->temperature(), 56);
    // No temperature byte: 0.
    fixture.receive(1, frame(0, 0, bytes({0x0A, 0x23})));
    EXPECT_EQ(section->temperature(), 0);
    EXPECT_EQ(info.version(), 35);
    EXPECT_EQ(version.count(), 2);

    // A section without components handles the status message itself, even with a null second
    // argument. It returns false for other types, which leaves them to other handlers.
    Section bare(0, nullptr, {});
    EXPECT_TRUE(bare.handle(SerialMessage(SerialMessageType::Status, 0, {1, 2, 3})));
    EXPECT_FALSE(bare.handle(SerialMessage(SerialMessageType::Calibration, 0)));
    EXPECT_FALSE(bare.handle(SerialMessage(SerialMessageType::SwitchState, 0, {1})));
}

TEST(SurfaceModelTest, SurfaceCommandsReachEverySection)
{
    SurfaceFixture fixture(SurfaceMode::M60);
    fixture.connectAll();
    ISurface& surface = *fixture.surface;
    // Both commands go to device 0 of each section: 128 is 0x80 and 20 is 0x14.
    surface.setSurfaceBrightness(128);
    surface.setOverBridgeBrightness(20);
    fixture.pass();
    for (quint8 section = 0; section < 3; ++section) {
        SCOPED_TRACE(int(section));
        EXPECT_EQ(fixture.frames(section), (QStringList{"6 0 80", "22 0 14"}));
        EXPECT_TRUE(fixture.link(section).calls.isEmpty());
    }
    // An unchanged brightness is sent once more and not dropped as a repeat. In the raw frame the
    // sum is 4 + 6 + 0 + 128 = 138, or 0x8a.
    surface.setSurfaceBrightness(128);
    fixture.pass();
    EXPECT_TRUE(fixture.link(0).take().contains("frame 04 06 00 80 8a"));

    // Rest mode reaches every fader: a released fader keeps its place, or goes to rest.
    surface.setFaderRestMode(IFader::RestMode::KeepCurrent);
    const auto fader = surface.bind(FaderType::Fader, 0, 0).lock();
    fader->sendFaderPosition(300);
    // Lets Qt deliver events still waiting after the new position, so that the pass finds the
    // message in the queue.
    QCoreApplication::processEvents();
    fixture.pass();
    EXPECT_EQ(fixture.frames(0), QStringList{"7 0 01 2c"});
    fader->release();
    // Releasing takes several passes to play out. Detent and backstop go back to 0, and no
    // position frame of type 7 follows, which is what KeepCurrent means.
    for (int i = 0; i < 4; ++i)
        fixture.pass();
    EXPECT_EQ(fixture.frames(0), (QStringList{"9 0 00 00", "8 0 00 00"}));
    // The new mode also acts on a fader that is already released: it is now sent to position 0
    // without another release.
    surface.setFaderRestMode(IFader::RestMode::ForceMinimum);
    fixture.pass();
    fixture.pass();
    EXPECT_EQ(fixture.frames(0), QStringList{"7 0 00 00"});

    surface.disconnectFromHardware();
    for (quint8 section = 0; section < 3; ++section)
        EXPECT_TRUE(fixture.link(section).take().contains("disconnect"));
}

TEST(SurfaceModelTest, StatesShowAsCalibrationAndUpdates)
{
    SurfaceFixture fixture(SurfaceMode::M40);
    QSignalSpy calibratingChanged(&fixture.singleton, SIGNAL(isCalibratingChanged()));
    fixture.connectAll();
    const int afterConnect = calibratingChanged.count();
    // Counted after connecting, so that later checks compare against it. Two sections give two
    // signals each, although the surface is not calibrating afterwards.
    EXPECT_EQ(afterConnect, 4);
    EXPECT_FALSE(fixture.surface->calibrating());

    // Each section is asked to calibrate with a frame of type 3 and sends the same type back when
    // done. The surface goes on calibrating until the last section has answered, so the reply of
    // section 0 alone changes nothing.
    emit fixture.singleton.startCalibration();
    EXPECT_TRUE(fixture.surface->calibrating());
    EXPECT_EQ(calibratingChanged.count(), afterConnect + 2);
    EXPECT_EQ(fixture.frames(0), QStringList{"3 0"});
    fixture.receive(0, frame(3, 0));
    EXPECT_TRUE(fixture.surface->calibrating());
    fixture.receive(1, frame(3, 0));
    EXPECT_FALSE(fixture.surface->calibrating());

    // An update in progress shows on the section's information.
    const auto connection = concrete(fixture).connections()[1];
    Surface& surface = concrete(fixture);
    // The state changes are reported to the surface directly, so no real update has to run on the
    // link.
    surface.connectionStateChanged(1, ConnectionState::Updating);
    EXPECT_TRUE(fixture.singleton.info(1).updating());
    surface.updateStateChanged(1, 40);
    EXPECT_EQ(fixture.singleton.info(1).updateProgress(), 40);
    // Any state other than Updating would need to end the display of the update; Connecting is the
    // one tried here. The progress jumps from 40 to 100 with it.
    surface.connectionStateChanged(1, ConnectionState::Connecting);
    EXPECT_FALSE(fixture.singleton.info(1).updating());
    EXPECT_EQ(fixture.singleton.info(1).updateProgress(), 100);
    EXPECT_EQ(connection->sectionIndex(), 1);
}

TEST(SurfaceModelTest, TheHeadphoneColourAndItsLogoShareOneDevice)
{
    SurfaceFixture fixture(SurfaceMode::M40);
    fixture.connectAll();
    // Both colours are sent before the pass, under type 12 and device 18. The later message
    // replaces the waiting one, so red never reaches the link and blue goes out once.
    fixture.surface->bind(PotType::Headphone, 1, 0).lock()->sendPotColor(Qt::red);
    fixture.surface->bind(RgbLedType::HeadphoneLogo, 1, 0).lock()->sendColor(Qt::blue);
    fixture.pass();
    EXPECT_EQ(fixture.frames(1), QStringList{"12 18 00 00 ff 00"});
}

TEST(SurfaceModelTest, NoSectionsNoSurface)
{
    // Without a known model the section count is 0. No surface is made, and no link is opened for
    // it either, so users of the fixture must not touch the surface in this mode.
    SurfaceFixture fixture(SurfaceMode::Unknown);
    EXPECT_FALSE(fixture.surface);
    EXPECT_TRUE(fixture.links->links.empty());
}
