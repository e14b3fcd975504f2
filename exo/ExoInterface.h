#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvel::EXO {

class IExoCardUpdaterFactory;
class IExoConnection;
class IExoLogger;
class IExoSettings;
class IExoSlot;
class IExoSlotListener;
class ILibraryExoSlot;

// The card library's entry object: the host makes one, asks it for one slot per
// expansion slot, and pumps every slot through `processExoEvents` on one thread. Each
// slot is wired from its own logger, card factory and send queue; the updater factory
// is shared by all of them.
class ExoInterface
{
public:
    static constexpr int InterfaceVersion = 10;

    // Warnings and errors go to the standard streams, nothing else.
    explicit ExoInterface(std::shared_ptr<IExoSettings> settings);
    ExoInterface(std::shared_ptr<IExoSettings> settings, std::shared_ptr<IExoLogger> logger);
    // Lets go of the slots, newest first, before the shared services.
    ~ExoInterface();

    ExoInterface(const ExoInterface&) = delete;
    ExoInterface& operator=(const ExoInterface&) = delete;

    int version() const;

    // The slot number is the one the connection serves.
    std::shared_ptr<IExoSlot> createExoSlot(const std::shared_ptr<IExoConnection>& connection,
                                            const std::shared_ptr<IExoSlotListener>& listener);
    // Every call makes a new slot, even for a number already in use.
    std::shared_ptr<IExoSlot> createExoSlot(const std::shared_ptr<IExoConnection>& connection,
                                            const std::shared_ptr<IExoSlotListener>& listener, std::uint8_t slot);

    // One pump step of every slot, in the order they were created.
    void processExoEvents();

private:
    std::shared_ptr<IExoSettings> m_settings;
    std::shared_ptr<IExoLogger> m_logger;
    std::shared_ptr<IExoCardUpdaterFactory> m_updaterFactory;
    std::vector<std::shared_ptr<ILibraryExoSlot>> m_slots;
};

} // namespace Quorvel::EXO
