#pragma once

#include "exo/cards/IExoOptocoreCardBase.h"
#include "exo/cards/IInitializingLibraryExoCard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Quorvel::EXO {

class ExoSlotLogger;
class IExoMessageQueue;
class OptocoreProtocolHandler;

// Sits in the slot of an Optocore card before the card is offered and probes the module
// (id, set-up, device signature). It reports the Optocore type while probing, so the
// slot keeps it; once the module carries the console's signature, or at once when the
// card's firmware cannot talk to the module, it reports None and the slot calls
// `create`, which offers the real card.
class ExoOptocoreCardInitializer : public IInitializingLibraryExoCard, public IExoOptocoreCardBase
{
public:
    // Card firmware from this version on can talk to the module.
    static constexpr std::uint8_t FirstModuleVersion = 177;

    ExoOptocoreCardInitializer(unsigned char version, std::string fpgaVersion, std::shared_ptr<IExoMessageQueue> queue,
                               std::shared_ptr<ExoSlotLogger> slotLogger, std::function<void()> createCallback);
    ~ExoOptocoreCardInitializer() override;

    ExoCardType type() const override;
    bool OptoModuleComSupported() const;

    ExoCardType initializedType() const override;
    // Throws std::bad_function_call when built without a callback.
    void create() override;

    std::uint8_t version() const override { return m_version; }
    const std::string& fpgaVersion() const override { return m_fpgaVersion; }
    void requestCardStatus() override {}
    void updateCardData(std::uint8_t version, const std::string& fpgaVersion, std::uint32_t cardSampleRate) override;
    void process(const ExoMessage& message) override;
    void processCardStatus(const std::uint8_t* data, std::size_t size) override {}
    void processEvents() override;

    void sendMessageToCard(const ExoMessage& message) override;
    void receiveOptocoreId(unsigned char id) const override;
    void receiveOptocoreFibreSpeed(OptocoreFibreSpeed speed) const override {}
    void receiveOptocoreSampleRate(OptocoreSampleRate rate) const override {}
    void receiveOptocoreDeviceSignature() override;

private:
    std::uint8_t m_version;
    std::string m_fpgaVersion;
    std::unique_ptr<OptocoreProtocolHandler> m_handler;
    bool m_signatureConfirmed = false;
    std::shared_ptr<IExoMessageQueue> m_queue;
    std::shared_ptr<ExoSlotLogger> m_slotLogger;
    std::function<void()> m_createCallback;
};

} // namespace Quorvel::EXO
