#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;

namespace Quorvel::EXO {
class IExoConnection;
class IExoLogger;
namespace Emulation {
class ExoEmulator;
}
} // namespace Quorvel::EXO

namespace Kestrune::UI {

// The card emulators of the expansion slots, one per slot, made on first use. On this
// console emulation is always in force: the card control reads and writes the emulators'
// loopback links, and the interface plugs emulated cards and racks into them.
//
// The card library pumps the loopbacks in the thread this object was made in, so plugging
// is carried out there as well (`runInEmulationThread`); the emulator list is guarded
// because the interface looks emulators up from the GUI thread.
class ExoEmulation
{
public:
    explicit ExoEmulation(std::shared_ptr<Quorvel::EXO::IExoLogger> logger);
    ~ExoEmulation();

    ExoEmulation(const ExoEmulation&) = delete;
    ExoEmulation& operator=(const ExoEmulation&) = delete;

    // Always true; every call leaves a debug line.
    bool enabled() const;
    std::shared_ptr<Quorvel::EXO::Emulation::ExoEmulator> emulator(unsigned char slot);
    // The emulator's loopback link of the slot.
    std::shared_ptr<Quorvel::EXO::IExoConnection> connection(unsigned char slot);

    // Runs the work at once when called in the thread this object was made in, otherwise
    // queues it there; queued works run in the order they were handed in.
    void runInEmulationThread(std::function<void()> work) const;

private:
    std::shared_ptr<Quorvel::EXO::IExoLogger> m_logger;
    std::mutex m_emulatorsLock;
    std::vector<std::shared_ptr<Quorvel::EXO::Emulation::ExoEmulator>> m_emulators;
    // Lives in the thread this object was made in; queued works are delivered to it.
    QObject* m_threadContext;
};

} // namespace Kestrune::UI
