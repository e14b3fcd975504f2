/*
 * Turns MADI card reports into text lines in the `calls` list, in the order they arrive. Each
 * override converts its arguments to strings with `n`, `b` or `f` and hands them to `record`,
 * which joins them with spaces behind the report's name. The arguments keep their parameter order,
 * so a line can be read against the method's signature.
 */
#pragma once

#include "exo/cards/IExoMadiCardListener.h"
#include "tests/support/RecordingExoCardListener.h"

#include <sstream>

// A MADI card's listener: each report as a text line, enumerations as their numbers.
class RecordingExoMadiCardListener : public RecordingExoCardListener<Quorvel::EXO::IExoMadiCardListener>
{
public:
    // Port value 1, mode value 2, 56 signals, no smux and pass-through on give
    // "cardMadiTransmitFormatChanged 1 2 56 false true".
    void cardMadiTransmitFormatChanged(Quorvel::EXO::MadiPort port, Quorvel::EXO::MadiTransmitMode mode,
                                       std::uint8_t signalCount, bool smuxEnabled, bool passThroughEnabled) override
    {
        record("cardMadiTransmitFormatChanged", n(port), n(mode), n(signalCount), b(smuxEnabled), b(passThroughEnabled));
    }
    void cardMadiReceiveFormatChanged(Quorvel::EXO::MadiPort port, std::uint8_t signalCount, bool highSpeed) override
    {
        record("cardMadiReceiveFormatChanged", n(port), n(signalCount), b(highSpeed));
    }
    void cardSrcModeChanged(Quorvel::EXO::SrcMode mode) override { record("cardSrcModeChanged", n(mode)); }
    void cardSrcErrorChanged(bool error) override { record("cardSrcErrorChanged", b(error)); }
    void cardSrcDirectionChanged(Quorvel::EXO::SrcDirection direction) override
    {
        record("cardSrcDirectionChanged", n(direction));
    }
    void portDeviceTypeChanged(Quorvel::EXO::MadiPort port, Quorvel::EXO::MadiDevice device) override
    {
        record("portDeviceTypeChanged", n(port), n(device));
    }
    void cardPortModeChanged(Quorvel::EXO::MadiPortMode mode) override { record("cardPortModeChanged", n(mode)); }
    void connectedRackInfoChanged(Quorvel::EXO::MadiPort port, const Quorvel::EXO::MadiRackInfo& info) override
    {
        // The date is one field, so codes 3, 12 and 20 give "3/12/20". The voltages follow as
        // supply A, then supply B, each in the order 5, 7, 15, minus 15.
        record("connectedRackInfoChanged", n(port),
               n(info.codeDateFirst) + "/" + n(info.codeDateSecond) + "/" + n(info.codeDateYear),
               f(info.psuA5V) + " " + f(info.psuA7V) + " " + f(info.psuA15V) + " " + f(info.psuAMinus15V),
               f(info.psuB5V) + " " + f(info.psuB7V) + " " + f(info.psuB15V) + " " + f(info.psuBMinus15V));
    }
    void connectedRackTypeChanged(Quorvel::EXO::MadiPort port, std::uint8_t rackId, Quorvel::EXO::MadiRack rack) override
    {
        record("connectedRackTypeChanged", n(port), n(rackId), n(rack));
    }
    // There is no port here: the first number is the rack id, whereas in
    // "connectedRackTypeChanged" it is the port.
    void connectedRackCardTypeChanged(std::uint8_t rackId, std::uint8_t slot, Quorvel::EXO::MadiRackCard card) override
    {
        record("connectedRackCardTypeChanged", n(rackId), n(slot), n(card));
    }
    void socketGainChanged(std::uint8_t socket, float gain) override { record("socketGainChanged", n(socket), f(gain)); }
    void socketPhantomPowerChanged(std::uint8_t socket, bool on) override
    {
        record("socketPhantomPowerChanged", n(socket), b(on));
    }
    void socketInputPadChanged(std::uint8_t socket, bool on) override { record("socketInputPadChanged", n(socket), b(on)); }
    void inputSocketSrcBypassChanged(std::uint8_t socket, bool on) override
    {
        record("inputSocketSrcBypassChanged", n(socket), b(on));
    }
    void outputSocketSampleRateChanged(std::uint8_t socket, Quorvel::EXO::AesOutputSampleRate rate) override
    {
        record("outputSocketSampleRateChanged", n(socket), n(rate));
    }
    void outputSocketPadChanged(std::uint8_t socket, bool on) override { record("outputSocketPadChanged", n(socket), b(on)); }

private:
    // The cast lets one helper take scoped enumerations, which `std::to_string` does not accept,
    // as well as small integers.
    template<typename T>
    static std::string n(T value)
    {
        return std::to_string(static_cast<long long>(value));
    }
    static std::string b(bool value) { return value ? "true" : "false"; }
    // Default stream formatting drops trailing zeros: 5.0 gives "5" and 7.25 gives "7.25", where
    // `std::to_string` would give "5.000000".
    static std::string f(float value)
    {
        std::ostringstream text;
        text << value;
        return text.str();
    }
    // Parts must already be strings. A raw integer would compile, but adding it to " " would move
    // the literal's pointer instead of appending a number.
    template<typename... Parts>
    void record(const char* name, const Parts&... parts)
    {
        // The comma fold runs left to right, so the parts keep their order.
        std::string line = name;
        ((line += " " + parts), ...);
        calls.push_back(line);
    }
};
