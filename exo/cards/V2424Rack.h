#pragma once

#include "exo/V2424RackType.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvel::EXO {

class V2424Message;

// A stage rack behind a V2424 card, as its discovery reply describes it, with the state of
// its mic-pre (input) and output sockets. Sockets are numbered card-wide from the rack's
// offset in each direction; a mic-pre card is 8 consecutive input sockets.
class V2424Rack
{
public:
    enum class IODirection
    {
        Output = 0,
        Input = 1,
    };

    // Passed to the rack as one byte; the racks define the colours.
    enum class LCDColour : std::uint32_t
    {
    };

    struct MicPreSocket
    {
        std::uint8_t phantomPower = 0;
        bool phantomSet = false;
        std::uint8_t pad = 0;
        bool padSet = false;
        float gain = 0.0f;
        bool gainSet = false;
        // The gain last sent to the rack.
        float previousGain = -1.0f;
        std::string socketText = std::string(8, ' ');
        std::string channelText = std::string(8, ' ');
        LCDColour socketTextColour = LCDColour(0);
        LCDColour channelTextColour = LCDColour(0);
    };

    struct OutputSocket
    {
        std::string socketText = std::string(8, ' ');
        std::string channelText = std::string(8, ' ');
        LCDColour socketTextColour = LCDColour(0);
        LCDColour channelTextColour = LCDColour(0);
    };

    static constexpr std::uint8_t NoId = 255;
    static constexpr std::size_t SocketsPerCard = 8;

    virtual ~V2424Rack() = default;

    const std::array<std::uint8_t, 6>& macAddress() const { return m_macAddress; }
    std::uint8_t portNumber() const { return m_portNumber; }
    std::uint32_t firmwareVersion() const;
    V2424RackType getRackType() const;
    bool isType2() const;
    void assignId(std::uint8_t id) { m_assignedId = id; }
    std::uint8_t getAssignedId() const { return m_assignedId; }

    std::uint8_t socketOffset(IODirection dir) const;
    void setSocketOffset(std::uint8_t offset, IODirection dir);
    std::uint8_t socketCount(IODirection dir) const;
    std::uint8_t cardNumber(std::uint8_t socket, IODirection dir) const;

    const std::vector<MicPreSocket>& getMicPreSockets() const { return m_micPreSockets; }
    const std::vector<OutputSocket>& getOutputSockets() const { return m_outputSockets; }
    std::size_t numberOfMicPreCards() const { return m_dirty.size(); }

    void setGain(std::size_t local, float gain);
    void setPhantom(std::size_t local, bool on);
    void setInputPad(std::size_t local, bool on);
    // 5 to 60 dB; a NaN counts as 5 dB.
    static float gainInRange(float gain);
    bool micPreSettingsInitialized(std::size_t card) const;
    bool micPreSettingsDirty(std::uint8_t socket) const;
    void clearMicPreSettingsDirtyFlag(std::uint8_t socket);
    void storePreviousGains(std::size_t card);
    void storeMicPreMessageId(std::size_t card, std::uint8_t id);
    bool isCardReady(std::size_t card) const;
    void setCardReady(std::uint8_t messageId);
    bool allCardsReady() const;

    void setLCDSocketData(std::size_t local, IODirection dir, const std::string& text, LCDColour colour);
    void setLCDChannelData(std::size_t local, IODirection dir, const std::string& text, LCDColour colour);
    void setLCDBrightness(std::uint8_t value) { m_lcdBrightness = value; }
    void setLCDContrast(std::uint8_t value) { m_lcdContrast = value; }
    std::uint8_t getLCDBrightness() const { return m_lcdBrightness; }
    std::uint8_t getLCDContrast() const { return m_lcdContrast; }

    void setPresence(bool present) { m_present = present; }
    bool isPresent() const { return m_present; }
    bool initialized() const { return m_initialized; }
    void setInitialized() { m_initialized = true; }

    void enterUpdate();
    bool isUpdating() const { return m_updating; }
    bool isUpdateInitializing() const { return m_updateInitializing; }
    // The third call ends the update initialization.
    void incrementUpdateInitTimeoutCount();
    void exitUpdateInitialization() { m_updateInitializing = false; }
    void exitUpdate();

protected:
    // From a discovery reply; the models then size their sockets.
    explicit V2424Rack(const V2424Message& discoveryReply);
    void setSockets(std::size_t inputs, std::size_t outputs);

private:
    // The card of a card-wide input socket; past the lists when the socket is not ours.
    std::size_t inputCard(std::uint8_t socket) const;
    void markDirty(std::size_t local);

    std::array<std::uint8_t, 6> m_macAddress{};
    std::uint32_t m_rackCode = 255;
    std::uint8_t m_firmwareMajor = 0;
    std::uint8_t m_firmwareMinor = 0;
    std::uint8_t m_portNumber = 0;
    std::array<std::uint8_t, 4> m_variant{};
    std::uint8_t m_assignedId = NoId;
    std::uint8_t m_inputOffset = 0;
    std::uint8_t m_outputOffset = 0;
    std::vector<MicPreSocket> m_micPreSockets;
    std::vector<OutputSocket> m_outputSockets;
    std::vector<bool> m_dirty;
    std::vector<bool> m_cardReady;
    std::vector<std::uint8_t> m_micPreMessageIds;
    bool m_present = false;
    bool m_initialized = false;
    std::uint8_t m_lcdBrightness = 255;
    std::uint8_t m_lcdContrast = 64;
    std::atomic<bool> m_updating{false};
    std::atomic<bool> m_updateInitializing{false};
    std::int32_t m_updateInitTimeouts = 0;
};

} // namespace Quorvel::EXO
