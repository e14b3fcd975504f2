#pragma once

#include "exo/updaters/UploadType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quorvel::EXO {

class ExoMessage;
class ExoOptocoreCard;
class ExoSlotLogger;
class IExoFirmwareFile;
class IExoSettings;
class IExoSlotListener;

// Loads the two firmware images of an Optocore card's module in numbered packets of up
// to 128 bytes, each acknowledged by the card, over frames of type 49 whose device byte
// is the update command.
class OptocoreUpdater
{
public:
    static constexpr std::size_t PacketBytes = 128;

    OptocoreUpdater(std::shared_ptr<IExoSettings> settings, ExoOptocoreCard* card,
                    std::shared_ptr<IExoSlotListener> slotListener, std::shared_ptr<ExoSlotLogger> slotLogger,
                    unsigned char slot);

    // False when an update runs, or an image is missing, empty or too big.
    bool start();
    // Every type-49 frame of the card.
    void process(const ExoMessage& message);
    // The module version the card reported.
    void receiveOptocoreVersion(std::string version);

private:
    enum State : std::uint32_t
    {
        Idle = 0,
        EnteringUpdateMode = 1,
        WritingVersion = 2,
        UploadingImage0 = 3,
        UploadingImage1 = 4,
    };

    // The image, or nothing when it is missing, empty or needs more packets than fit.
    std::shared_ptr<IExoFirmwareFile> usableImage(UploadType type) const;
    void send(std::uint8_t command, const std::uint8_t* data, std::size_t size);
    void writeVersion();
    void startUpload(UploadType type);
    void sendNextPacket();
    void finish();
    void abort(const char* reason);

    std::shared_ptr<IExoSettings> m_settings;
    ExoOptocoreCard* m_card;
    // Not owned: the listener usually keeps the card that keeps this updater.
    std::weak_ptr<IExoSlotListener> m_slotListener;
    std::shared_ptr<ExoSlotLogger> m_slotLogger;
    unsigned char m_slot;
    std::shared_ptr<IExoFirmwareFile> m_file;
    std::uint16_t m_packetCount = 0;
    std::uint16_t m_nextPacket = 0;
    State m_state = Idle;
};

} // namespace Quorvel::EXO
