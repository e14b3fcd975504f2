/*
 * Tests the singleton that gives access to the settings, the connection, the sections and the
 * surface thread, from before connect() to its destruction. The fixture chooses a software
 * surface, connects, waits for the build and then makes bindings and controls in the order the QML
 * engine uses. What passes between a control, its section and a binding is carried by passes(),
 * which steps the test clock and runs the event loop, so a check made without it would come too
 * early. Tests of the unconnected state and of the settings use a bare singleton instead.
 */
#include "worksurface/bindings/ButtonBinding.h"
#include "worksurface/bindings/FaderSettings.h"
#include "worksurface/bindings/SurfaceConnection.h"
#include "worksurface/controls/ButtonControl.h"
#include "worksurface/controls/FaderControl.h"
#include "worksurface/plugin/WorksurfaceFunctions.h"
#include "worksurface/plugin/WorksurfacePlugin.h"
#include "worksurface/surface/ISurface.h"
#include "worksurface/surface/SectionInfoModel.h"
#include "worksurface/surface/SurfaceSettings.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/worksurface/TestClock.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;

namespace {

// The singleton on the test clock; its task pool's timer runs the section connections
// whenever the clock has moved on.
class SurfaceSingletonFixture
{
public:
    // With Unknown no surface is built and surfaceChanged does not come, so the wait below then
    // ends as soon as the thread runs.
    void connect(SurfaceSettings::SurfaceMode mode = SurfaceSettings::M40)
    {
        surface->settings()->setType(SurfaceSettings::Software);
        surface->settings()->setMode(mode);
        // Listening starts before connect(), so that a change announced during the call itself is
        // counted as well.
        QSignalSpy changed(surface->connection(), &SurfaceConnection::surfaceChanged);
        surface->connect();
        // The build waits for the thread's start, queued to this thread.
        QTRY_VERIFY_WITH_TIMEOUT(
            surface->surfaceThread().isRunning() && (changed.count() > 0 || mode == SurfaceSettings::Unknown), 5000);
        QTest::qWait(20);
    }
    // A binding or control as QML makes it: classBegin, the connection, the rest, componentComplete.
    template <typename Object, typename Setup>
    std::unique_ptr<Object> make(Setup setup)
    {
        // The result belongs to the caller but uses the fixture's connection. Declare it after the
        // fixture, as the tests do: it is then destroyed first, while the connection still exists.
        auto object = std::make_unique<Object>();
        object->classBegin();
        object->setConnection(surface->connection());
        setup(*object);
        object->componentComplete();
        return object;
    }
    // Passes of the section connections on the test clock.
    void passes(int count)
    {
        // Each step goes just past the 50 ms period of the surface tasks, so they are due once
        // more at every turn. 60 passes make 3060 ms of test time in about half a second of real
        // time.
        for (int i = 0; i < count; ++i) {
            clock.advance(51ms);
            QTest::qWait(8);
        }
    }

    LogCapture log;
    TestClock clock;
    // Declared last and so destroyed first, while the clock and the log capture still stand. Being
    // a pointer, it can also be ended early by a test.
    std::unique_ptr<WorksurfaceFunctions> surface = std::make_unique<WorksurfaceFunctions>();
};

} // namespace

TEST(WorksurfaceFunctionsTest, BeforeConnectTheSingletonHasNoSurface)
{
    WorksurfaceFunctions surface;
    EXPECT_EQ(surface.settings()->type(), SurfaceSettings::Hardware);
    EXPECT_EQ(surface.settings()->mode(), SurfaceSettings::Unknown);
    EXPECT_TRUE(surface.settings()->debugEnabled());
    EXPECT_EQ(surface.buildNumber(), 0);
    // Both values follow the mode, which is still Unknown here; choosing M40 turns them into 2 and
    // 1.
    EXPECT_EQ(surface.sectionCount(), 0);
    EXPECT_EQ(surface.masterSectionIndex(), 255);
    EXPECT_FALSE(surface.isCalibrating());
    // The section objects exist before any surface does and do not depend on sectionCount(), which
    // is still 0: index 2 gives one, while 3 and -1 give null.
    EXPECT_EQ(surface.section(3), nullptr);
    EXPECT_EQ(surface.section(-1), nullptr);
    ASSERT_NE(surface.section(2), nullptr);
    EXPECT_EQ(surface.getForSection(3), nullptr);
    EXPECT_EQ(surface.surfaceThread().objectName(), "WorksurfaceThread");

    QSignalSpy calibration(&surface, &WorksurfaceFunctions::startCalibration);
    QSignalSpy calibrating(&surface, &WorksurfaceFunctions::isCalibratingChanged);
    // Without a surface the request is still passed on as a signal, but the calibrating state does
    // not change.
    surface.calibrate();
    EXPECT_EQ(calibration.count(), 1);
    EXPECT_EQ(calibrating.count(), 0);
}

TEST(WorksurfaceFunctionsTest, ChangingTheModelTellsTheNewLayoutOnceInOrder)
{
    WorksurfaceFunctions surface;
    SurfaceSettings* settings = surface.settings();
    // Qt calls the slots of a signal in the order they were connected, so this list also shows
    // that the singleton listened to its settings before the test did.
    QStringList order;
    QObject::connect(settings, &SurfaceSettings::modeChanged, [&] { order << "settings.modeChanged"; });
    QObject::connect(settings, &SurfaceSettings::typeChanged, [&] { order << "settings.typeChanged"; });
    QObject::connect(settings, &SurfaceSettings::masterSectionIndexChanged,
                     [&] { order << "settings.masterSectionIndexChanged"; });
    QObject::connect(settings, &SurfaceSettings::sectionCountChanged, [&] { order << "settings.sectionCountChanged"; });
    QObject::connect(&surface, &WorksurfaceFunctions::masterSectionIndexChanged,
                     [&] { order << "surface.masterSectionIndexChanged"; });
    QObject::connect(&surface, &WorksurfaceFunctions::sectionCountChanged,
                     [&] { order << "surface.sectionCountChanged"; });

    settings->setMode(SurfaceSettings::M40);
    // The singleton forwards each signal as it is emitted, before the later listeners hear it.
    EXPECT_EQ(order, (QStringList{"settings.modeChanged", "surface.masterSectionIndexChanged",
                                  "settings.masterSectionIndexChanged", "surface.sectionCountChanged",
                                  "settings.sectionCountChanged"}));
    order.clear();
    // Neither call changes a value: M40 was just set, and Hardware is the type a new singleton
    // starts with. Setting the same value again must stay silent.
    settings->setMode(SurfaceSettings::M40);
    settings->setType(SurfaceSettings::Hardware);
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(surface.sectionCount(), 2);
    EXPECT_EQ(surface.masterSectionIndex(), 1);
    EXPECT_EQ(surface.sectionStripCount(), 10);

    // The capture starts only here, so that the count of two lines covers enumerateUpdatePaths()
    // alone.
    LogCapture log;
    settings->enumerateUpdatePaths();
    const QStringList lines = log.messages(QtDebugMsg);
    ASSERT_EQ(lines.size(), 2);
    // The first path is a file on disk, and the check expects that the machine running the test
    // has none there. The second is a Qt resource, for which only the path is compared, not
    // whether it exists.
    EXPECT_TRUE(lines.at(0).endsWith("/.firmware/worksurface.bin\"  --> Exists: false")) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).startsWith("Path: \":/firmware/worksurface.bin\"")) << lines.at(1).toStdString();
}

TEST(WorksurfaceFunctionsTest, ASoftwareSurfaceIsPlayedByTheOnScreenSections)
{
    SurfaceSingletonFixture fixture;
    QSignalSpy changed(fixture.surface->connection(), &SurfaceConnection::surfaceChanged);
    fixture.connect(SurfaceSettings::M40);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(fixture.surface->connection()->surface(), nullptr);

    // The status polls are answered as by sections running their firmware.
    fixture.passes(60);
    // The temperatures 55 and 56 differ, which shows that each answer reached its own section. M40
    // has sections 0 and 1 only, so the third object hears nothing and keeps version 0.
    EXPECT_EQ(fixture.surface->section(0)->version(), 0x22);
    EXPECT_EQ(fixture.surface->section(0)->temperature(), 55);
    EXPECT_EQ(fixture.surface->section(1)->temperature(), 56);
    EXPECT_EQ(fixture.surface->section(2)->version(), 0);

    // Without a model nothing is built, and the surface stays.
    ISurface* const first = fixture.surface->connection()->surface();
    fixture.connect(SurfaceSettings::Unknown);
    // The fixture's wait can end at once here, as the thread may already be running; this gives a
    // build that should not happen the time to show itself.
    QTest::qWait(50);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(fixture.surface->connection()->surface(), first);
}

TEST(WorksurfaceFunctionsTest, ASecondConnectReplacesTheModelAndTheControlsStillReachIt)
{
    SurfaceSingletonFixture fixture;
    fixture.connect(SurfaceSettings::M40);
    // Generic because binding and control have the same three setters. The shared type, section
    // and index make the control's press the binding's press.
    const auto mute = [](auto& object) {
        object.setType(ButtonBinding::Mute);
        object.setSectionIndex(0);
        object.setIndex(3);
    };
    auto binding = fixture.make<ButtonBinding>([&](ButtonBinding& b) {
        mute(b);
        b.setActive(true);
    });
    auto control = fixture.make<ButtonControl>(mute);
    QSignalSpy pressed(binding.get(), &ButtonBinding::buttonPressed);

    // Binding and control were made on the first surface and are not set up again, so the press
    // below arrives only if both have followed the connection to the new one.
    fixture.connect(SurfaceSettings::M40);
    fixture.passes(2);
    control->setPressed(true);
    fixture.passes(2);
    // Exactly one: the press must neither be lost with the old surface nor arrive twice.
    EXPECT_EQ(pressed.count(), 1);

    // The new sections answer their status polls too.
    fixture.passes(60);
    EXPECT_EQ(fixture.surface->section(1)->temperature(), 56);
}

TEST(WorksurfaceFunctionsTest, TheRestModeReachesEveryFader)
{
    struct Case
    {
        RestMode::Type mode;
        bool beforeConnect;
    };
    // KeepCurrent is tried both ways. In the third case the surface is built with the mode already
    // chosen, and the call after connecting brings no new value.
    for (const Case& c : {Case{RestMode::Type::ForceMinimum, false}, Case{RestMode::Type::KeepCurrent, false},
                          Case{RestMode::Type::KeepCurrent, true}}) {
        const RestMode::Type mode = c.mode;
        // The number in a failure message is the mode's value times ten, plus 1 if the mode was
        // also set before connecting.
        SCOPED_TRACE(int(mode) * 10 + int(c.beforeConnect));
        SurfaceSingletonFixture fixture;
        if (c.beforeConnect)
            fixture.surface->faders()->setRestMode(mode);
        fixture.connect(SurfaceSettings::M40);
        fixture.surface->faders()->setRestMode(mode);
        auto fader = fixture.make<FaderControl>([](FaderControl& control) {
            control.setType(FaderBinding::Fader);
            control.setSectionIndex(0);
            control.setIndex(4);
        });
        fixture.passes(5);

        // The hand moves the unbound fader up and lets go.
        fader->setTouched(true);
        fader->setValue(300);
        fixture.passes(2);
        fader->setTouched(false);
        fixture.passes(20);
        // No FaderBinding was made, so the rest mode alone decides where the released fader goes:
        // KeepCurrent leaves it at 300, ForceMinimum brings it down to 0. The 20 passes before
        // this give it 1020 ms of test time to get there.
        EXPECT_EQ(fader->value(), mode == RestMode::Type::KeepCurrent ? 300 : 0);
    }
}

TEST(WorksurfaceFunctionsTest, DestroyingTheSingletonEndsItsThread)
{
    SurfaceSingletonFixture fixture;
    fixture.connect(SurfaceSettings::M40);
    QThread& thread = fixture.surface->surfaceThread();
    ASSERT_TRUE(thread.isRunning());
    QSignalSpy finished(&thread, &QThread::finished);
    fixture.surface->connect();
    // Read straight after the call, with no event loop run in between: a second connect() has to
    // end the thread's old run before it returns.
    EXPECT_EQ(finished.count(), 1);
    // Ended by hand while the log capture is still there, so that a complaint about the thread's
    // shutdown would be seen. The thread reference must not be used after this.
    fixture.surface.reset();
    EXPECT_TRUE(fixture.log.messages(QtWarningMsg).filter("WS thread did not shut down").isEmpty());
}
