/*
 * Builds a surface from the real factories and drives it by hand: the test clock is advanced, the
 * pool's pending tasks run, and the recorded link calls are turned into short frame lines. The
 * settings, pool and links are shared by the surfaces it builds.
 */
#include "tests/support/worksurface/SurfaceFixture.h"

#include "worksurface/logging/Logger.h"
#include "worksurface/surface/ComponentFactory.h"
#include "worksurface/surface/ConnectionFactory.h"
#include "worksurface/surface/SectionFactory.h"
#include "worksurface/surface/SurfaceFactory.h"
#include "worksurface/tasks/TaskPool.h"

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;

SurfaceFixture::SurfaceFixture(SurfaceMode mode)
    : pool(std::make_shared<TaskPool>())
{
    // Set before build(), which hands these settings to the factory.
    settings->setMode(mode);
    settings->setDebugEnabled(false);
    surface = build();
}

std::unique_ptr<ISurface> SurfaceFixture::build()
{
    const auto components = std::make_shared<ComponentFactory>(pool);
    SurfaceFactory factory(std::make_unique<SectionFactory>(&singleton, components),
                           std::make_unique<ConnectionFactory>(links, pool, std::make_shared<Logger>(settings)));
    return factory.create(settings, &singleton);
}

SurfaceFixture::~SurfaceFixture() = default;

void SurfaceFixture::connectAll(ISurface* target)
{
    (target ? target : surface.get())->connectToHardware();
    // The links in the map answer, whichever surface made them.
    for (auto& [section, link] : links->links)
        link->receive(QByteArray(1, char(0xAA)));
    // Unbound faders go to rest right after start-up; what follows starts from there.
    for (int i = 0; i < 3; ++i)
        pass();
    for (auto& [section, link] : links->links)
        link->take();
}

void SurfaceFixture::pass()
{
    // The clock moves first, so the tasks run at the new time.
    clock.advance(51ms);
    pool->runPendingTasks();
}

QStringList SurfaceFixture::frames(quint8 section)
{
    QStringList frames;
    for (const QString& call : link(section).take()) {
        if (call.endsWith("zero bytes")) {
            frames << "reset";
            continue;
        }
        // Drops connects, disconnects, flushes and boot-loader packets.
        if (!call.startsWith("frame "))
            continue;
        // The bytes are length, type, device, payload and sum: "frame 04 02 03 7f 88" becomes "2 3
        // 7f".
        const QStringList bytes = call.mid(6).split(' ');
        const int type = bytes.at(1).toInt(nullptr, 16);
        // Polls and position requests go out on their own clock.
        if ((type == 0 || type == 17) && bytes.size() == 4)
            continue;
        QString frame = QStringLiteral("%1 %2").arg(type).arg(bytes.at(2).toInt(nullptr, 16));
        const QStringList payload = bytes.mid(3, bytes.size() - 4);
        if (!payload.isEmpty())
            frame += " " + payload.join(' ');
        frames << frame;
    }
    return frames;
}

void SurfaceFixture::receive(quint8 section, const QByteArray& bytes)
{
    link(section).receive(bytes);
}
