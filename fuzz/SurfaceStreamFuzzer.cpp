// Fuzz target: bytes from the sections of the work surface, handed to the surface model
// built by the real factories over recorded serial links, in chunks of varying size and to
// varying sections, with the sections' task passes in between. The first byte shapes the
// chunks and picks the sections; a seed of 0 gives the whole stream to the first section
// at once. The model is built and connected once and then reused, for a bounded number of
// inputs and while every section stays connected; after each input the bytes of an
// unfinished frame, the queued frames and the recorded writes are dropped, and a model
// the input left with a section not connected is built again before the input ends.
// Each input so ends with as many blocks allocated as it started with (all but the rare
// one that changes what a connected model keeps), which spares libFuzzer a leak scan of
// the whole heap after it: that scan, not the code under test, was most of the cost.
#include "fuzz/FuzzEnvironment.h"

#include "tests/support/worksurface/FakeSurfaceSingleton.h"
#include "tests/support/worksurface/RecordingSerialConnectionFactory.h"
#include "tests/support/worksurface/TestClock.h"
#include "worksurface/connection/ConnectionState.h"
#include "worksurface/connection/SectionConnection.h"
#include "worksurface/logging/Logger.h"
#include "worksurface/surface/ComponentFactory.h"
#include "worksurface/surface/ConnectionFactory.h"
#include "worksurface/surface/SectionFactory.h"
#include "worksurface/surface/Settings.h"
#include "worksurface/surface/Surface.h"
#include "worksurface/surface/SurfaceFactory.h"
#include "worksurface/tasks/TaskPool.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

using namespace Kestrune::Worksurface;

namespace {

// A model that a stream left with a section not connected (resetting, updating, silent)
// is built again, and so is one that has taken many inputs, so that what one input did
// reaches only a bounded number of the next ones.
constexpr int InputsPerModel = 500;

// The surface model of an M60 (three sections) built by the real factories over recorded
// links, on a clock that moves only by hand.
struct Desk
{
    TestClock clock;
    std::shared_ptr<Settings> settings;
    std::shared_ptr<TaskPool> pool;
    std::shared_ptr<RecordingSerialConnectionFactory> links;
    FakeSurfaceSingleton singleton;
    std::unique_ptr<ISurface> model;
    int inputs = 0;

    Surface& surface() { return dynamic_cast<Surface&>(*model); }

    // One pass of the section connections: the clock moves on 51 ms and the pool runs.
    void pass()
    {
        clock.advance(std::chrono::milliseconds(51));
        pool->runPendingTasks();
    }

    // A model that an input left with a section not connected, or that has taken its share
    // of inputs, is dropped and built again before the input ends, so that what it held
    // goes in the same input that made it.
    void renewIfSpent()
    {
        bool connected = ++inputs < InputsPerModel;
        for (const auto& connection : surface().connections())
            connected = connected && connection->state() == ConnectionState::Connected;
        if (!connected)
            build();
    }

    // Every section connects and answers that it runs its firmware; the unbound faders
    // then drive to rest.
    void build()
    {
        // The pool and the settings go with the model: tasks an input left queued and what
        // the old model registered would otherwise stay behind.
        model.reset();
        pool.reset();
        settings = std::make_shared<Settings>();
        settings->setMode(SurfaceMode::M60);
        settings->setDebugEnabled(false);
        pool = std::make_shared<TaskPool>();
        links = std::make_shared<RecordingSerialConnectionFactory>();
        SurfaceFactory factory(std::make_unique<SectionFactory>(&singleton, std::make_shared<ComponentFactory>(pool)),
                               std::make_unique<ConnectionFactory>(links, pool, std::make_shared<Logger>(settings)));
        model = factory.create(settings, &singleton);
        model->connectToHardware();
        for (auto& [section, link] : links->links)
            link->receive(QByteArray(1, char(0xAA)));
        for (int i = 0; i < 3; ++i)
            pass();
        settle();
        inputs = 0;
    }

    void receive(quint8 section, const QByteArray& bytes) { links->links.at(section)->receive(bytes); }

    // After an input: its leftovers go, and so does a model it left not connected.
    void tidy()
    {
        settle();
        renewIfSpent();
    }

    // Drops what an input or the connecting left half-way: an unfinished frame, the frames
    // still queued for the sections (two more passes send them) and the recorded writes.
    void settle()
    {
        pass();
        pass();
        for (const auto& connection : surface().connections()) {
            if (auto parser = std::dynamic_pointer_cast<SectionConnection>(connection))
                parser->reset();
        }
        for (auto& [section, link] : links->links)
            link->calls.clear();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::prepare();
    if (size == 0)
        return 0;
    static Desk desk;
    static const bool built = (desk.build(), true);
    (void)built;

    const auto sections = static_cast<std::uint32_t>(desk.links->links.size());
    uint32_t state = data[0];
    const auto* stream = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    int chunks = 0;
    for (size_t position = 0; position < length;) {
        size_t chunk = length - position;
        quint8 section = 0;
        if (data[0] != 0) {
            state = state * 1103515245u + 12345u;
            chunk = std::min<size_t>(chunk, 1 + (state >> 16) % 64);
            section = quint8((state >> 8) % sections);
        }
        desk.receive(section, QByteArray(stream + position, int(chunk)));
        position += chunk;
        // Every few chunks the sections' tasks run, as the pool would between reads.
        if (++chunks % 4 == 0)
            desk.pass();
    }
    desk.pass();
    desk.tidy();
    return 0;
}
