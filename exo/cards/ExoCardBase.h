/*
 * Implements the state and message handling common to the card classes, as a template over the
 * card interface, its listener and the number of tracked ports. Outgoing requests end in
 * `queueMessage`; incoming messages enter at `process`, where the first step to accept one ends
 * the walk. The sync setters change the stored state at once and queue a message, while reports
 * change the same fields and call the listener without queueing a reply. Queue, listener, settings
 * and slot logger may each be null, and the code here tests for that before using them.
 */
#pragma once

#include "exo/ExoClock.h"
#include "exo/ExoLogWriter.h"
#include "exo/ExoMessage.h"
#include "exo/ExoSlotLogger.h"
#include "exo/IExoMessageQueue.h"
#include "exo/IExoSettings.h"
#include "exo/cards/BackplaneRate.h"
#include "exo/cards/ExoSyncSource.h"
#include "exo/cards/IExoCommonMessageHandler.h"
#include "exo/cards/ILibraryExoCard.h"
#include "exo/cards/IMessageHandlerContext.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quorvel::EXO {

// What every card class shares: identity, the slot's services, the sync source, and the
// clock lock and input rate of the first N ports. A received message goes through the
// common step (sync source, input rate, clock lock, backplane rate), then the extra
// handlers in order, then the card class's own `processCardMessage`.
template<typename ICard, typename IListener, std::size_t N>
class ExoCardBase : public ICard, public ILibraryExoCard, public IMessageHandlerContext<IListener>
{
public:
    using Handler = std::shared_ptr<IExoCommonMessageHandler<IListener>>;

    // Copies the handler list and takes over the service pointers. Nothing is queued here, so the
    // sync fields keep their defaults until a setter or a report changes them.
    ExoCardBase(ExoCardType cardType, std::uint8_t version, std::string fpgaVersion,
                std::shared_ptr<IExoSettings> settings, std::shared_ptr<IListener> listener,
                std::shared_ptr<IExoMessageQueue> queue, std::shared_ptr<ExoSlotLogger> slotLogger,
                std::uint8_t slot, std::initializer_list<Handler> handlers)
        : m_cardType(cardType)
        , m_version(version)
        , m_fpgaVersion(std::move(fpgaVersion))
        , m_settings(std::move(settings))
        , m_listener(std::move(listener))
        , m_queue(std::move(queue))
        , m_slotLogger(std::move(slotLogger))
        , m_slot(slot)
        , m_handlers(handlers)
    {
    }

    // IExoCard and ILibraryExoCard
    ExoCardType type() const override { return m_cardType; }

    void requestCardStatus() override
    {
        // The status request goes into the queue before anything the hook adds, so follow-up
        // requests come after it.
        queueMessage(ExoMessage(ExoMessageType::CardStatus, 0, {}));
        onRequestCardStatus();
    }

    // Resends the stored source with the automatic flag. After a fixed choice of code 1, the
    // message carries device byte 1 and data byte 1.
    void setAutoSyncSource() override { applySyncSource(m_syncSource, true); }

    void setSyncSource(ExoSyncSource source) override
    {
        // A source that is not offered still has an effect: the fallback replaces the earlier
        // source and switches to fixed mode, just as a valid choice would.
        if (syncSourceOffered(source)) {
            applySyncSource(source, false);
            return;
        }
        applySyncSource(ExoSyncSource::SyncToHost, false);
        log(LogLevel::Warning) << "Invalid sync source option (" << static_cast<std::uint8_t>(source)
                               << ") set for card with type (" << static_cast<unsigned>(m_cardType)
                               << "). Defaulting to Sync to Host.";
    }

    void setBackplaneRate(BackplaneRate rate) override
    {
        queueMessage(ExoMessage(ExoMessageType::BackplaneRate, 0, {static_cast<std::uint8_t>(rate)}));
    }

    void sendMessage(ExoMessageType type, std::uint8_t deviceId, const std::uint8_t* data, std::size_t size) override
    {
        queueMessage(ExoMessage(type, deviceId, data, size));
    }

    std::uint8_t version() const override { return m_version; }
    // Returns a reference to the member, so a later `updateCardData` changes the text behind it;
    // copy it to keep the old version.
    const std::string& fpgaVersion() const override { return m_fpgaVersion; }

    // The card sample rate is for the card classes that use it.
    void updateCardData(std::uint8_t version, const std::string& fpgaVersion, std::uint32_t) override
    {
        m_version = version;
        m_fpgaVersion = fpgaVersion;
    }

    void process(const ExoMessage& message) override
    {
        // The common types end here, so neither the handlers nor the card class see them.
        if (handleCommonMessage(message))
            return;
        for (const auto& handler : m_handlers) {
            // List order matters, because a handler that returns true hides the message from those
            // after it. Passing `this` gives the handler the listener, logger, settings and queue
            // of this card.
            if (handler && handler->handle(message, this))
                return;
        }
        if (processCardMessage(message))
            return;
        log(LogLevel::Warning) << "Unable to handle received message with type: "
                               << static_cast<std::uint8_t>(message.type())
                               << " Card type: " << static_cast<unsigned>(m_cardType);
    }

    // Does nothing unless a card class overrides it.
    void processCardStatus(const std::uint8_t*, std::size_t) override {}
    void processEvents() override {}

    // IMessageHandlerContext
    const std::shared_ptr<ExoSlotLogger>& logger() const override { return m_slotLogger; }
    const std::shared_ptr<IListener>& listener() const override { return m_listener; }
    const std::shared_ptr<IExoSettings>& settings() const override { return m_settings; }
    // Without a queue the message is dropped silently, while state the caller has already changed
    // stays changed.
    void queueMessage(const ExoMessage& message) override
    {
        if (m_queue)
            m_queue->push(message);
    }

protected:
    // A reported rate less than 4 away from the stored one is stored and passed on but not logged.
    static constexpr std::uint32_t RateLogThreshold = 4;
    // A rate less than 26 away from the stored one counts as unchanged in the validity check.
    static constexpr std::uint32_t RateCheckThreshold = 26;
    // Reports from 0 to 24 stand for no rate.
    static constexpr std::uint32_t NoRateLimit = 24;
    static constexpr std::uint32_t RateTolerance = 24;
    static constexpr std::uint32_t Rate48k = 48000;
    static constexpr std::uint32_t Rate96k = 96000;
    static constexpr std::chrono::seconds InvalidRateFirstDelay{10};
    static constexpr std::chrono::seconds InvalidRateInterval{300};

    // Runs after a status request; card classes queue their follow-up requests here.
    virtual void onRequestCardStatus() {}
    // The card class's own messages; false when it does not know the message.
    virtual bool processCardMessage(const ExoMessage& message) = 0;

    // A log line of this card's slot.
    ExoLogWriter log(LogLevel level) const { return ExoLogWriter(m_slotLogger ? m_slotLogger->logger() : nullptr, level, m_slot); }

    std::uint8_t slot() const { return m_slot; }
    ExoSyncSource currentSyncSource() const { return m_syncSource; }
    bool automaticSync() const { return m_automaticSync; }
    // The range test runs before the array access, so a port of N or above yields false. With N of
    // 0 that holds for every port.
    bool clockLockedToFrame(std::size_t port) const { return port < N && m_ports[port].clockLockedToFrame; }
    std::uint32_t inputSamplerate(std::size_t port) const { return port < N ? m_ports[port].inputSamplerate : 0; }
    // Subtracts the smaller from the larger because an unsigned result would wrap below zero:
    // 47990 and 48000 give 10 in either order.
    static std::uint32_t difference(std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; }

private:
    // The stored rate is the last reported value when rate reporting is on, and otherwise the
    // nominal value set by `checkInputSamplerate`.
    struct PortState
    {
        bool clockLockedToFrame = false;
        std::uint32_t inputSamplerate = 0;
        // The minimum means no invalid rate has been reported.
        ExoClock::time_point lastInvalidReport = ExoClock::time_point::min();
    };

    // The fields change before the message is queued, so a later report that confirms the choice
    // finds no difference to log.
    void applySyncSource(ExoSyncSource source, bool automatic)
    {
        m_syncSource = source;
        m_automaticSync = automatic;
        queueMessage(ExoMessage(ExoMessageType::SyncSource, automatic ? 1 : 0, {static_cast<std::uint8_t>(source)}));
        log(LogLevel::Info) << "Setting card sync source to " << SyncSourceToString(source)
                            << " With mode: " << (automatic ? "Auto" : "Fixed");
    }

    // Compares raw codes, because the offer depends on the card type: code 1 is accepted for MADI
    // and AES but refused for Dante.
    bool syncSourceOffered(ExoSyncSource source) const
    {
        const auto code = static_cast<std::uint8_t>(source);
        auto oneOf = [code](std::initializer_list<std::uint8_t> offered) {
            for (std::uint8_t o : offered)
                if (o == code)
                    return true;
            return false;
        };
        switch (m_cardType) {
        case ExoCardType::Madi:
        case ExoCardType::MadiCat5:
            return oneOf({255, 254, 0, 1});
        case ExoCardType::Aes:
            // AES takes 0 to 7 besides 255 and 254.
            return code == 255 || code == 254 || code <= 7;
        case ExoCardType::SoundGrid:
            return oneOf({255, 0});
        case ExoCardType::Dante:
        case ExoCardType::Optocore:
        case ExoCardType::Hydra:
        case ExoCardType::Dante6496:
        case ExoCardType::Avb:
            return oneOf({255, 254, 0});
        default:
            // Code 0 is not offered to the remaining card types, but 253 is.
            return oneOf({255, 253, 254});
        }
    }

    bool handleCommonMessage(const ExoMessage& message)
    {
        // True means that the type belongs to the common step, even if the message was then
        // ignored for its port or size. Such a message does not reach the unhandled warning in
        // `process`.
        switch (message.type()) {
        case ExoMessageType::SyncSource:
            handleSyncSourceReport(message);
            return true;
        case ExoMessageType::InputSampleRate:
            handleInputSamplerate(message);
            return true;
        case ExoMessageType::ClockLockedToFrame:
            handleClockLock(message);
            return true;
        case ExoMessageType::BackplaneRate:
            if (m_listener)
                m_listener->backplaneRateChanged(static_cast<BackplaneRate>(message.dataByte(0)));
            return true;
        default:
            return false;
        }
    }

    void handleSyncSourceReport(const ExoMessage& message)
    {
        const bool automatic = message.deviceId() != 0;
        const auto source = static_cast<ExoSyncSource>(message.dataByte(0));
        // The comparison decides only about logging and storing. A reported source is taken as it
        // comes, without the `syncSourceOffered` test that the setter applies.
        if (automatic != m_automaticSync || source != m_syncSource) {
            log(LogLevel::Debug) << "Sync source changed to " << (automatic ? "Auto" : "Fixed") << " with type "
                                 << SyncSourceToString(source);
            m_automaticSync = automatic;
            m_syncSource = source;
        }
        // Repeated reports reach the listener too.
        if (m_listener)
            m_listener->syncSourceChanged(source, automatic);
    }

    void handleInputSamplerate(const ExoMessage& message)
    {
        const std::uint8_t port = message.deviceId();
        // The port test also protects the array accesses in `checkInputSamplerate`, which does no
        // test of its own. A message that fails here is dropped without a log line.
        if (message.dataSize() != 4 || port >= N)
            return;
        // The least significant byte comes first: 128, 187, 0, 0 gives 128 + 187 * 256 = 48000.
        // Each byte is widened before the shift so that the top byte cannot run into the sign bit
        // of an int.
        const std::uint32_t rate = std::uint32_t(message.dataByte(0)) | std::uint32_t(message.dataByte(1)) << 8
                                   | std::uint32_t(message.dataByte(2)) << 16 | std::uint32_t(message.dataByte(3)) << 24;
        PortState& state = m_ports[port];
        // With reporting off or no settings, the listener gets no rate changes and the stored rate
        // is left to `checkInputSamplerate`.
        if (m_settings && m_settings->reportInputSamplerate() && rate != state.inputSamplerate) {
            if (difference(rate, state.inputSamplerate) >= RateLogThreshold)
                log(LogLevel::Debug) << "Input samplerate changed for port " << port << " to: " << rate;
            state.inputSamplerate = rate;
            if (m_listener)
                m_listener->inputSamplerateChanged(port, rate);
        }
        // When the block above has stored the rate, the difference is 0 and the check returns at
        // once. Its later steps therefore run only without rate reporting.
        checkInputSamplerate(port, rate);
    }

    // A rate that stays invalid is reported once it has lasted 10 s, then at most once
    // every 300 s.
    void checkInputSamplerate(std::uint8_t port, std::uint32_t rate)
    {
        PortState& state = m_ports[port];
        // With 48000 stored, 48020 stops here, while 44100 and 96010 go on.
        if (difference(rate, state.inputSamplerate) < RateCheckThreshold)
            return;
        const std::uint32_t standard = standardRate(rate);
        // Stores the nominal rate, not the measured one: 96010 becomes 96000, so later reports
        // close to it stop at the test above. Clearing the mark makes the next invalid rate wait
        // its first delay again.
        if (standard != InvalidRate) {
            state.inputSamplerate = standard;
            state.lastInvalidReport = ExoClock::time_point::min();
            return;
        }
        const auto now = ExoClock::now();
        // Dates the mark back by 290 s, so the 300 s test below passes once more than 10 s have
        // gone by. It also keeps the minimum out of the subtraction, where it could overflow.
        if (state.lastInvalidReport == ExoClock::time_point::min())
            state.lastInvalidReport = now - (InvalidRateInterval - InvalidRateFirstDelay);
        if (now - state.lastInvalidReport > InvalidRateInterval) {
            log(LogLevel::Warning) << "Input samplerate is not valid for port " << port
                                   << " Samplerate was reported as: " << rate;
            if (m_listener)
                m_listener->invalidInputSamplerate(port, rate);
            // Moving the mark to now starts the next 300 s interval.
            state.lastInvalidReport = now;
        }
    }

    void handleClockLock(const ExoMessage& message)
    {
        const std::uint8_t port = message.deviceId();
        const bool locked = message.dataByte(0) != 0;
        // Only changes go further. Ports start as unlocked, so a first report of unlocked does not
        // reach the listener.
        if (port >= N || m_ports[port].clockLockedToFrame == locked)
            return;
        log(LogLevel::Debug) << "Port " << port << " clock is locked to frame: " << locked;
        m_ports[port].clockLockedToFrame = locked;
        if (m_listener)
            m_listener->clockLockedToFrameChanged(port, locked);
    }

    // Differs from 0, 48000 and 96000, so it cannot be mistaken for a recognised rate.
    static constexpr std::uint32_t InvalidRate = 0xFFFFFFFF;

    // The rate a report stands for: 0 for none, 48000 or 96000 within tolerance, else
    // InvalidRate.
    static std::uint32_t standardRate(std::uint32_t rate)
    {
        if (rate <= NoRateLimit)
            return 0;
        // The limits are inclusive: 47976 to 48024 gives 48000, while 48025 gives InvalidRate.
        if (difference(rate, Rate48k) <= RateTolerance)
            return Rate48k;
        if (difference(rate, Rate96k) <= RateTolerance)
            return Rate96k;
        return InvalidRate;
    }

    ExoCardType m_cardType;
    std::uint8_t m_version;
    std::string m_fpgaVersion;
    std::shared_ptr<IExoSettings> m_settings;
    std::shared_ptr<IListener> m_listener;
    std::shared_ptr<IExoMessageQueue> m_queue;
    std::shared_ptr<ExoSlotLogger> m_slotLogger;
    std::uint8_t m_slot;
    // Starts in automatic mode with SyncToHost, matching what `setAutoSyncSource` would send
    // before any other choice.
    bool m_automaticSync = true;
    ExoSyncSource m_syncSource = ExoSyncSource::SyncToHost;
    // Indexed by the device byte of a message, so every access needs a test against N first.
    std::array<PortState, N> m_ports{};
    // Entries may be null; `process` skips them.
    std::vector<Handler> m_handlers;
};

} // namespace Quorvel::EXO
