/*
 * Holds what is known of a MADI card in fixed arrays: two ports, two racks, and 64 input and 64
 * output sockets. Changes reach this state from two sides, the public setters of IExoMadiCard and
 * the private receive methods that take reports about ports, racks and sockets. Each input-socket
 * parameter carries the time of its last local change beside its value, so a report can be weighed
 * against a setting still on its way; output sockets carry no such time. Pilotra serves both the
 * socket messages and the chat.
 */
#pragma once

#include "exo/ExoClock.h"
#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IChatServer.h"
#include "exo/cards/IExoMadiCard.h"
#include "exo/cards/IExoMadiCardListener.h"
#include "exo/cards/MadiPortData.h"
#include "exo/cards/MadiRackData.h"
#include "exo/cards/PilotraHeader.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Quorvel::EXO {

// Forward declarations are enough here, as this header uses both types only through references and
// a shared pointer.
class IPilotraMessageParser;
class PilotraMessage;

// The card object of a MADI card: the transmit format, receive status and connected
// device of both ports, the stage rack behind each port with its sockets (set and
// reported through Pilotra), and the Pilotra chat of the slot.
class ExoMadiCard : public ExoCardBase<IExoMadiCard, IExoMadiCardListener, 4>, public IChatServer
{
public:
    // Sizes both socket arrays, so valid indices run from 0 to 63. The std::uint8_t and
    // std::uint16_t socket parameters can hold more than that, so an index needs checking before
    // it reaches an array.
    static constexpr std::size_t SocketCount = 64;

    // One socket parameter and the time of its last local change; the minimum time
    // means that no local change waits for the rack's confirmation.
    template<typename T>
    struct SocketValue
    {
        ExoClock::time_point lastLocalChange = ExoClock::time_point::min();
        T value{};

        // Gains closer than 0.05 dB count as equal.
        bool operator!=(T other) const
        {
            // Float values differ only beyond the tolerance: 10.0 against 10.04 counts as equal,
            // 10.0 against 10.1 does not. A NaN on either side makes the comparison false and so
            // also counts as equal. Other types compare exactly.
            if constexpr (std::is_floating_point_v<T>)
                return std::fabs(value - other) > GainTolerance;
            else
                return value != other;
        }
    };

    struct InputSocketData
    {
        SocketValue<bool> phantomPower;
        SocketValue<bool> inputPad;
        // The braces fill the members in declaration order, time first and then value, so
        // reordering SocketValue would break this line. Gain starts at the bottom of its range,
        // -20 dB, as a plain zero would mean 0 dB.
        SocketValue<float> gain{ExoClock::time_point::min(), MinimumGain};
        SocketValue<bool> srcBypass;

        // Assigning a fresh object restores the times along with the values, so a local change
        // still waiting for confirmation is forgotten too.
        void reset() { *this = InputSocketData(); }
    };

    ExoMadiCard(ExoCardType type, std::uint8_t version, std::string fpgaVersion,
                const std::shared_ptr<IExoSettings>& settings, std::shared_ptr<IExoMadiCardListener> listener,
                std::shared_ptr<IExoMessageQueue> queue, std::shared_ptr<ExoSlotLogger> slotLogger,
                std::shared_ptr<IPilotraMessageParser> parser, std::uint8_t slot);

    // IExoMadiCard
    bool rackConnected() const override;
    void requestRackTallies() override;
    void setConsoleSampleRate(ConsoleSampleRate rate) override;
    void setCardTransmitMode(MadiTransmitMode mode) override;
    void setCardTransmitMode(MadiPort port, MadiTransmitMode mode) override;
    void setCardPortMode(MadiPortMode mode) override;
    void setCardAutoSrc(SrcMode mode) override;
    void setInputSrcBypass(std::uint16_t socket, bool on) override;
    void setOutputSampleRate(std::uint16_t socket, AesOutputSampleRate rate) override;
    void setOutputPad(std::uint16_t socket, bool on) override;
    void setSocketGain(std::uint8_t socket, float gain) override;
    void setSocketPhantomPower(std::uint8_t socket, bool on) override;
    void setSocketInputPad(std::uint8_t socket, bool on) override;

    // ILibraryExoCard
    void updateCardData(std::uint8_t version, const std::string& fpgaVersion, std::uint32_t sampleRate) override;
    void processCardStatus(const std::uint8_t* data, std::size_t size) override;

    // IChatServer
    void addListener(const std::shared_ptr<IChatListener>& listener) override;
    using ExoCardBase::sendMessage;
    // Declaring this overload would hide the sendMessage functions of the base class; the using
    // declaration above keeps them callable on this type.
    void sendMessage(std::uint8_t deviceId, const PilotraMessage& message) override;

protected:
    void onRequestCardStatus() override;
    bool processCardMessage(const ExoMessage& message) override;

private:
    static constexpr float MinimumGain = -20.0f;
    static constexpr float MaximumGain = 60.0f;
    // In decibels. SocketValue can name it although it is private and declared further down,
    // because member function bodies of a nested class see the whole enclosing class.
    static constexpr float GainTolerance = 0.05f;

    struct OutputSocketData
    {
        AesOutputSampleRate sampleRate = AesOutputSampleRate(0);
        bool pad = false;
    };

    // Formats and ports
    void sendTransmitMode(std::uint8_t port, const MadiFormat& format);
    // Port arguments of the private methods are plain numbers; m_ports and m_racks have entries
    // for 0 and 1 only.
    void receiveTransmitMode(std::uint8_t port, const ExoMessage& message);
    void receivePortSmux(std::uint8_t port, bool smux);
    void receivePilotraPassthroughMessage(std::uint8_t port, bool passThrough);
    void processReceivedMadiTransmitFormat(std::uint8_t port);
    bool forcingFormat() const;
    void receiveDeviceType(std::uint8_t port, MadiDevice device);
    void receiveAutoSrcMessage(std::uint8_t bits);
    void receiveMadiPortModeMessage(MadiPortMode mode);

    // Racks
    void setMadiRackTypeForPort(std::uint8_t port, MadiRack rack);
    void receiveRackCardType(std::uint8_t port, std::uint8_t rackSlot, MadiRackCard card);
    void receiveRackCodeDate(std::uint8_t port, const ExoMessage& message);
    void receiveRackPsuVoltage(std::uint8_t port, const ExoMessage& message);
    void informRackInfoUpdated(std::uint8_t port);
    void resetSockets();

    // Rack sockets and chat
    void sendPilotraMessage(PilotraHeader header, std::uint16_t signal, int value);
    // The type of the value picks the overload: a bool promotes to int, a float lands here, and a
    // double is ambiguous and does not compile.
    void sendPilotraMessage(PilotraHeader header, std::uint16_t signal, float value);
    void queuePilotra(const PilotraMessage& message);
    void receiveQuorvelControlMessage(const ExoMessage& message);
    // T is deduced from both arguments, so they must agree: a SocketValue<float> needs a float
    // report, and a double would not compile.
    template<typename T>
    bool acceptReport(SocketValue<T>& record, T reported);
    void receiveSocketSwitch(PilotraHeader header, std::uint8_t socket, bool on);

    std::shared_ptr<IPilotraMessageParser> m_parser;
    std::uint32_t m_cardSampleRate = 0;
    SrcMode m_srcMode = SrcMode::Off;
    MadiPortMode m_portMode = MadiPortMode::Redundant;
    ConsoleSampleRate m_consoleSampleRate = ConsoleSampleRate::Unknown;
    // Index 0 is port A and index 1 is port B; m_racks uses the same numbers for the rack behind
    // each port.
    std::array<MadiPortData, 2> m_ports{MadiPortData(MadiPort::PortA), MadiPortData(MadiPort::PortB)};
    std::array<MadiRackData, 2> m_racks{MadiRackData(0), MadiRackData(1)};
    std::array<InputSocketData, SocketCount> m_inputSockets{};
    std::array<OutputSocketData, SocketCount> m_outputSockets{};
    std::vector<std::shared_ptr<IChatListener>> m_chatListeners;
};

} // namespace Quorvel::EXO
