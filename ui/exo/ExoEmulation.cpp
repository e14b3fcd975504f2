/*
 * Finds or makes the emulator of a slot and carries plugging work to the thread that owns the
 * context object. Lookups go through one locked list, so a slot number leads to the same emulator
 * for as long as this object lives. Works travel apart from that list, through Qt's event queue,
 * and wait until the owning thread's event loop delivers them.
 */
#include "ui/exo/ExoEmulation.h"

#include "exo/HostEngineType.h"
#include "exo/IExoConnection.h"
#include "exo/emulation/ExoEmulator.h"

#include <QDebug>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

namespace Kestrune::UI {

ExoEmulation::ExoEmulation(std::shared_ptr<Quorvel::EXO::IExoLogger> logger)
    : m_logger(std::move(logger))
    , m_threadContext(new QObject)
{
}

ExoEmulation::~ExoEmulation()
{
    // Works still queued for the context are dropped with it.
    if (m_threadContext->thread() == QThread::currentThread())
        delete m_threadContext;
    else
        m_threadContext->deleteLater();
}

bool ExoEmulation::enabled() const
{
    qDebug() << "!!!! Using EXO emulation !!!!";
    return true;
}

std::shared_ptr<Quorvel::EXO::Emulation::ExoEmulator> ExoEmulation::emulator(unsigned char slot)
{
    // Held over both search and creation, so that two threads asking for a new slot at once can't
    // each add an emulator for it.
    std::lock_guard<std::mutex> lock(m_emulatorsLock);
    for (const auto& emulator : m_emulators) {
        if (emulator->connection()->slot() == slot)
            return emulator;
    }
    auto created = std::make_shared<Quorvel::EXO::Emulation::ExoEmulator>(
        slot, Quorvel::EXO::HostEngineType::Kestrune, m_logger);
    m_emulators.push_back(created);
    return created;
}

std::shared_ptr<Quorvel::EXO::IExoConnection> ExoEmulation::connection(unsigned char slot)
{
    return emulator(slot)->connection();
}

void ExoEmulation::runInEmulationThread(std::function<void()> work) const
{
    if (!work)
        return;
    if (m_threadContext->thread() == QThread::currentThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(m_threadContext, std::move(work), Qt::QueuedConnection);
}

} // namespace Kestrune::UI
