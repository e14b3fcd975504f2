#pragma once

#include "worksurface/surface/ISurface.h"
#include "worksurface/surface/Settings.h"

#include "tests/support/LogCapture.h"
#include "tests/support/worksurface/FakeSurfaceSingleton.h"
#include "tests/support/worksurface/RecordingSerialConnectionFactory.h"
#include "tests/support/worksurface/TestClock.h"

#include <QStringList>

#include <memory>

namespace Kestrune::Worksurface {
class TaskPool;
}

// A surface model built by the real factories over recording serial links, on the test
// clock and the real task pool.
class SurfaceFixture
{
public:
    explicit SurfaceFixture(Kestrune::Worksurface::SurfaceMode mode = Kestrune::Worksurface::SurfaceMode::M60);
    ~SurfaceFixture();

    // Connects every section of the target (the fixture's own surface by default); each
    // answers that it runs its firmware. Then the unbound faders drive to rest, and what was
    // written so far is forgotten.
    void connectAll(Kestrune::Worksurface::ISurface* target = nullptr);
    // Another surface model over new links, as a second connect of the scene makes.
    std::unique_ptr<Kestrune::Worksurface::ISurface> build();
    // One pass of the section connections: the clock moves on 51 ms and the pool runs.
    void pass();
    // The frames written to the section's link since the last call, pot position requests
    // and status polls left out, as "<type> <device> [payload bytes in hex]"; the reset
    // as "reset".
    QStringList frames(quint8 section);
    // Bytes from the section, as its link would deliver them.
    void receive(quint8 section, const QByteArray& bytes);
    RecordingSerialConnection& link(quint8 section) { return *links->links.at(section); }

    // The sections' own lines stay out of the test output.
    LogCapture log;
    TestClock clock;
    std::shared_ptr<Kestrune::Worksurface::Settings> settings = std::make_shared<Kestrune::Worksurface::Settings>();
    std::shared_ptr<Kestrune::Worksurface::TaskPool> pool;
    std::shared_ptr<RecordingSerialConnectionFactory> links = std::make_shared<RecordingSerialConnectionFactory>();
    FakeSurfaceSingleton singleton;
    std::unique_ptr<Kestrune::Worksurface::ISurface> surface;
};
