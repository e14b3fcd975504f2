#pragma once

#include "exo/LogLevel.h"
#include "exo/cards/SocketType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Quorvel::EXO {

class Dante6496Message;
class ExoDante6496Card;
class ExoLogWriter;
class ExoMessage;
class ExoSlotLogger;
class IExoDante6496CardListener;

// The Dante 64x96 protocol of one card: the type and values of each of the 64 input
// sockets as the card reports them, and the console's values, queued per socket and
// sent in rounds of at most eight commands.
class Dante6496ProtocolHandler
{
public:
    static constexpr std::size_t SocketCount = 64;
    static constexpr SocketType NoControls = SocketType(47);

    Dante6496ProtocolHandler(ExoDante6496Card* card, std::shared_ptr<ExoSlotLogger> logger,
                             std::shared_ptr<IExoDante6496CardListener> listener);

    void setReceiveOnly(bool on);
    void setAlwaysReportSocketData(bool on);
    // dB to the gain word: 0x8000 is 0 dB, in steps of 1/256 dB.
    void setGainAsFloat(unsigned char socket, float gainDb);
    void setGainAsUWord(unsigned char socket, unsigned short gainWord);
    void setPhantomPower(unsigned char socket, bool on);
    void setInputPad(unsigned char socket, bool on);
    SocketType getSocketType(unsigned char socket) const;
    unsigned short getGain(unsigned char socket) const;
    bool getPhantomPower(unsigned char socket) const;
    bool getInputPad(unsigned char socket) const;
    void requestSocketParameters();
    void requestSocketParameters(unsigned char socket);

    // Every type-65 frame of the card.
    void parseDanteMessage(const ExoMessage& frame);
    // One round: the next eight sockets waiting to be sent.
    void processCommands();
    void onRequestCardStatus();

    static float gainWordToDb(unsigned short gainWord);

private:
    enum class Kind
    {
        Preamplifier,
        Digital,
        None,
    };

    struct SocketRecord
    {
        SocketType type = NoControls;
        // The SRC bypass of a digital socket lives in the low byte.
        std::uint16_t gainWord = 0;
        bool phantomPower = false;
        bool pad = false;

        bool srcBypass() const { return (gainWord & 0xFF) != 0; }
        void setSrcBypass(bool on) { gainWord = static_cast<std::uint16_t>((gainWord & 0xFF00) | (on ? 1 : 0)); }
    };

    static Kind kindOf(SocketType type);
    ExoLogWriter log(LogLevel level) const;
    void parseSpidVersion(const Dante6496Message& message);
    void parseInputSocket(const Dante6496Message& message);
    void applyFullControlRules(unsigned char socket, bool changeFlag, SocketType type, const std::uint8_t* payload);
    void applyReceiveOnlyRules(unsigned char socket, bool changeFlag, SocketType type, const std::uint8_t* payload);
    bool hostIsConformed(unsigned char socket, SocketType type) const;
    void parsePayload(unsigned char socket, SocketType type, const std::uint8_t* payload, bool report);
    void parsePreamplifier(unsigned char socket, const std::uint8_t* payload, bool report);
    void parseDigital(unsigned char socket, const std::uint8_t* payload, bool report);
    void reportSocket(unsigned char socket);
    void sendSetInputSocket(unsigned char socket);

    ExoDante6496Card* m_card;
    std::shared_ptr<ExoSlotLogger> m_logger;
    std::shared_ptr<IExoDante6496CardListener> m_listener;
    bool m_receiveOnly = true;
    bool m_alwaysReportSocketData = false;
    std::string m_spidVersion = "No Version";
    std::array<SocketRecord, SocketCount> m_sockets{};
    std::array<bool, SocketCount> m_pending{};
};

} // namespace Quorvel::EXO
