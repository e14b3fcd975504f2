/*
 * Joins one slot's connection, send queue, card object and firmware updaters in a single object
 * that is driven through processEvents. It is called from three sides: the host through the slot
 * interface, the frame parser through handleMessage and handleInvalidData, and the updaters
 * through their listener callbacks. A detected card leaves as a one-shot factory handed to the
 * listener and comes back through installCard once the listener has used that factory.
 */
#pragma once

#include "exo/ExoCardType.h"
#include "exo/ExoClock.h"
#include "exo/IExoMessageHandler.h"
#include "exo/ILibraryExoSlot.h"
#include "exo/updaters/IExoCardUpdaterListener.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Quorvel::EXO {

// Forward declarations are enough here: the types appear only behind references, raw pointers and
// shared_ptr, whose deleter is fixed when the pointer is first made.
class ExoMessage;
class ExoSlotLogger;
class IExoCardFactory;
class IExoCardFpgaUpdater;
class IExoCardTivaUpdater;
class IExoCardUpdateListener;
class IExoCardUpdaterFactory;
class IExoConnection;
class IExoMessageQueue;
class IExoSettings;
class IExoSlotListener;
class ILibraryExoCard;

// The state machine of one expansion slot: reads and dispatches the card's frames, polls
// its status, detects the card and offers it to the listener, drops a silent card, and
// hands the line to the firmware updaters while they run. A new slot starts with the
// microcontroller updater watching the line.
class ExoSlot : public ILibraryExoSlot, public IExoCardUpdaterListener, public IExoMessageHandler
{
public:
    static constexpr std::size_t ReadBlockSize = 2048;
    // Five passes of ReadBlockSize come to 5 * 2048 = 10240 bytes.
    static constexpr int MaximumReadPasses = 5;
    static constexpr std::chrono::nanoseconds StatusInterval{1'001'000'000};
    // Fourteen whole status intervals fit into this limit (14 * 1.001 s = 14.014 s), so one lost
    // reply does not make a card count as silent. Keep it well above StatusInterval when changing
    // either.
    static constexpr std::chrono::nanoseconds CardSilenceLimit{15'001'000'000};
    static constexpr std::chrono::nanoseconds ReadySilenceHeadStart{10'000'000'000};
    static constexpr std::chrono::nanoseconds ReadyFirstStatusDelay{500'000'000};
    // The `unit` value that IExoCardUpdateListener defines for the card's own images, as opposed
    // to racks or modules behind it.
    static constexpr std::uint8_t SlotUnit = 255;

    ExoSlot(std::shared_ptr<IExoSettings> settings, std::shared_ptr<ExoSlotLogger> slotLogger,
            std::shared_ptr<IExoConnection> connection, std::shared_ptr<IExoSlotListener> listener,
            std::shared_ptr<IExoMessageQueue> queue, std::shared_ptr<IExoCardFactory> cardFactory,
            std::shared_ptr<IExoCardUpdaterFactory> updaterFactory);
    ~ExoSlot() override;

    // IExoSlot
    bool cardReady() const override;
    void disconnectCard() override;
    void restart() override;
    void sendEcho(const std::uint8_t* data, unsigned long count) override;
    void overrideCardEngineType(HostEngineType type) override;
    void requestCardEngineType() override;
    void setCardTimeoutDisabled(bool disabled) override;
    bool currentCardRequiresUpdate(CardUpdateTarget target) const override;
    bool update(CardUpdateTarget target) override;
    bool update(std::shared_ptr<IExoCardUpdateListener> listener, CardUpdateTarget target) override;

    // ILibraryExoSlot
    void processEvents() override;

    // IExoCardUpdaterListener
    void exoCardReady() override;
    void updaterAborted() override;
    // Belongs to IExoCardUpdaterListener, not to the similarly named IExoCardUpdateListener. The
    // updater's callbacks carry neither target nor unit, while the events for the host need both.
    void updatingStarted() override;
    void updatingFinished(bool success) override;
    void updateProcessChanged(std::uint8_t percent) override;
    void updateError(ExoCardUpdateError error) override;

    // IExoMessageHandler
    void handleMessage(const ExoMessage& message) override;
    void handleInvalidData(const std::vector<std::uint8_t>& bytes) override;

    // The one-shot factories install the card they made.
    void installCard(std::shared_ptr<ILibraryExoCard> card);

private:
    bool updateLocked(CardUpdateTarget target);
    void setExoCardToNone();
    // A new slot runs this updater merely to watch the line, so its presence does not prove that
    // an update was asked for; the flag tells the two cases apart.
    void startTivaUpdater(bool updateRequested);
    void handleExoStatusMessage(const ExoMessage& message);
    void offerCard(std::uint8_t version, const std::string& fpgaDate);
    void offerOptocoreCard(std::uint8_t version, const std::string& fpgaDate);
    void notifyChatServerCreation();
    void sendAtOnce(const ExoMessage& message);
    // The result is not owned. IExoSlotListener derives from IExoCardUpdateListener, so the type
    // fits both m_listener and m_updateListener; do not keep the pointer after either is replaced.
    IExoCardUpdateListener* updateEventReceiver() const;
    CardUpdateTarget runningTarget() const;

    std::shared_ptr<IExoSettings> m_settings;
    std::shared_ptr<ExoSlotLogger> m_slotLogger;
    std::shared_ptr<IExoConnection> m_connection;
    std::shared_ptr<IExoSlotListener> m_listener;
    std::shared_ptr<IExoMessageQueue> m_queue;
    std::shared_ptr<IExoCardFactory> m_cardFactory;
    std::shared_ptr<IExoCardUpdaterFactory> m_updaterFactory;
    std::shared_ptr<IExoCardUpdateListener> m_updateListener;
    // Not recursive: a thread that holds it must not enter a method that locks it again, which
    // includes calls coming back from a listener.
    std::mutex m_mutex;
    std::shared_ptr<IExoCardTivaUpdater> m_tivaUpdater;
    std::shared_ptr<IExoCardFpgaUpdater> m_fpgaUpdater;
    std::vector<std::uint8_t> m_receiveBuffer;
    // Declared after the queue and connection, so on destruction the slot releases its card and
    // updaters before them.
    std::shared_ptr<ILibraryExoCard> m_card;
    ExoCardType m_cardType = ExoCardType::None;
    ExoClock::time_point m_lastStatusRequest{};
    ExoClock::time_point m_lastCardMessage{};
    // False by default, so a silent card is dropped unless the host turns this off.
    bool m_cardTimeoutDisabled = false;
};

} // namespace Quorvel::EXO
