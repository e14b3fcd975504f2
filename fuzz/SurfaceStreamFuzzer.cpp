// Fuzz target: bytes from the sections of the work surface, handed to the surface model
// built by the real factories over links that frame and count what is written, in chunks
// of varying size and to varying sections, with the sections' task passes in between. The
// first byte shapes the chunks and picks the sections; a seed of 0 gives the whole stream
// to the first section at once. The model is built and connected once and then reused,
// for a bounded number of inputs and while every section stays connected; after each
// input the frames due are sent, the bytes of an unfinished frame are dropped, a section
// that reported an error resumes after its reset time, and a model the input left with a
// section not connected otherwise is built again before the input ends.
// Each input so ends with as many blocks allocated as it started with (all but the rare
// one that changes what a connected model keeps), which spares libFuzzer a leak scan of
// the whole heap after it: that scan, not the code under test, was most of the cost.
#include "fuzz/FuzzEnvironment.h"

#include "tests/support/worksurface/FakeSurfaceSingleton.h"
#include "tests/support/worksurface/TestClock.h"
#include "worksurface/connection/ConnectionState.h"
#include "worksurface/connection/SectionConnection.h"
#include "worksurface/logging/Logger.h"
#include "worksurface/serial/ISerialConnection.h"
#include "worksurface/serial/ISerialConnectionFactory.h"
#include "worksurface/serial/ISerialDataReceiver.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/surface/ComponentFactory.h"
#include "worksurface/surface/ConnectionFactory.h"
#include "worksurface/surface/SectionFactory.h"
#include "worksurface/surface/Settings.h"
#include "worksurface/surface/Surface.h"
#include "worksurface/surface/SurfaceFactory.h"
#include "worksurface/tasks/TaskPool.h"
#include "worksurface/update/UpdateMessage.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

using namespace Kestrune::Worksurface;

namespace {

// A model that a stream left with a section not connected (updating, calibrating, silent)
// is built again, and so is one that has taken many inputs, so that what one input did
// reaches only a bounded number of the next ones.
constexpr int InputsPerModel = 500;

// After an input the sections' passes go on until their queues hold nothing due, up to this
// many passes.
constexpr int MaxSettlingPasses = 64;

// A section link that frames what it is given, as the real one does, and counts the frames;
// bytes from the section are handed in by the target.
class FramingLink : public ISerialConnection
{
public:
    bool open() const override { return m_open; }
    quint64 messagesSent() const override { return m_frames; }
    void setSerialDataReceiver(ISerialDataReceiver* receiver) override { m_receiver = receiver; }
    void connect() override { m_open = true; }
    void disconnect() override { m_open = false; }
    void write(const SerialMessage& message) override
    {
        ++m_frames;
        m_bytes += quint64(message.serialize().size());
    }
    void write(const UpdateMessage& message) override { m_bytes += quint64(message.serialize().size()); }
    void flush() override {}

    void receive(const QByteArray& bytes)
    {
        if (m_receiver)
            m_receiver->handleData(bytes);
    }

private:
    bool m_open = false;
    quint64 m_frames = 0;
    quint64 m_bytes = 0;
    ISerialDataReceiver* m_receiver = nullptr;
};

class FramingLinkFactory : public ISerialConnectionFactory
{
public:
    std::shared_ptr<ISerialConnection> create(quint8 sectionIndex, const std::shared_ptr<ISettings>&) override
    {
        auto link = std::make_shared<FramingLink>();
        links[sectionIndex] = link;
        return link;
    }

    std::map<quint8, std::shared_ptr<FramingLink>> links;
};

// The surface model of an M60 (three sections) built by the real factories over framing
// links, on a clock that moves only by hand.
struct Desk
{
    TestClock clock;
    std::shared_ptr<Settings> settings;
    std::shared_ptr<TaskPool> pool;
    std::shared_ptr<FramingLinkFactory> links;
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
        links = std::make_shared<FramingLinkFactory>();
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

    // Drops what an input or the connecting left half-way: an unfinished frame and the
    // frames queued for the sections, which passes send until a pass finds fewer due than
    // it may send (a delayed message waits for a later input). Messages left queued would
    // be freed by a later input, and libFuzzer scans the heap after an input that freed
    // less than it allocated. A section that reported an error is given its reset time and
    // resumes as it would on the desk, so that the model need not be built again.
    void settle()
    {
        drain();
        bool resetting = false;
        for (const auto& connection : surface().connections())
            resetting = resetting || connection->state() == ConnectionState::Resetting;
        if (resetting) {
            clock.advance(SectionConnection::ResumeAfterReset);
            drain();
        }
        for (const auto& connection : surface().connections()) {
            if (auto parser = std::dynamic_pointer_cast<SectionConnection>(connection))
                parser->reset();
        }
    }

    void drain()
    {
        pass();
        for (int passes = 1; passes < MaxSettlingPasses; ++passes) {
            std::vector<quint64> sent;
            for (const auto& [section, link] : links->links)
                sent.push_back(link->messagesSent());
            pass();
            bool full = false;
            auto before = sent.begin();
            for (const auto& [section, link] : links->links)
                full = full || link->messagesSent() - *before++ >= quint64(SectionConnection::MaxMessagesPerPass);
            if (!full)
                break;
        }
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
