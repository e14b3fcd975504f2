/*
 * Stands in for the card library's cards in tests, turning each command into a line of text that a
 * test can compare. A command passes its name and arguments to the shared record method, which
 * formats them and appends to calls; takeCalls hands the lines over and empties the log. The base
 * template holds that log and the type code, a middle template adds gain and phantom power, and
 * the concrete classes set their code and add their own commands. Queries leave no line.
 */
#pragma once

#include "exo/ExoMessage.h"
#include "exo/cards/IExoAesCard.h"
#include "exo/cards/IExoAmmCard.h"
#include "exo/cards/IExoAvbCard.h"
#include "exo/cards/IExoDante6496Card.h"
#include "exo/cards/IExoHydraCard.h"
#include "exo/cards/IExoMadiCard.h"
#include "exo/cards/IExoMicCard.h"
#include "exo/cards/IExoRazidCard.h"
#include "exo/cards/IExoV2424Card.h"
#include "exo/cards/IGenericExoCard.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The card library's card objects as the card control sees them: each records every call
// as a text line ("setSocketGain 44 -6"), in order, and answers `type` with the code a
// test sets. Named apart from FakeExoCard, which stands for the core's card state.
template <typename Card>
class RecordingLibraryExoCard : public Card
{
public:
    // Starts as None; each card class below assigns its own code in its constructor body, because
    // an inherited member cannot go in a derived class's initialiser list. A test can change it
    // afterwards.
    Quorvel::EXO::ExoCardType cardType = Quorvel::EXO::ExoCardType::None;
    std::vector<std::string> calls;

    // The calls so far; forgets them.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    Quorvel::EXO::ExoCardType type() const override { return cardType; }
    void requestCardStatus() override { record("requestCardStatus"); }
    void setAutoSyncSource() override { record("setAutoSyncSource"); }
    // Enum arguments are cast to unsigned, so the line holds the enumerator's number and not its
    // name.
    void setSyncSource(Quorvel::EXO::ExoSyncSource source) override { record("setSyncSource", unsigned(source)); }
    void setBackplaneRate(Quorvel::EXO::BackplaneRate rate) override { record("setBackplaneRate", unsigned(rate)); }
    void sendMessage(Quorvel::EXO::ExoMessageType type, std::uint8_t deviceId, const std::uint8_t*, std::size_t size) override
    {
        // The payload pointer is unnamed and unread: a test sees the type, device and byte count,
        // not the bytes. A 12-byte message of type 3 to device 1 gives "sendMessage 3 1 12".
        record("sendMessage", unsigned(type), unsigned(deviceId), size);
    }

protected:
    // One line: the name and each argument after a blank; bools as words.
    template <typename... Args>
    void record(const char* name, const Args&... args)
    {
        std::ostringstream line;
        // boolalpha is set before the arguments are written, so a bool comes out as true or false.
        // The fold then writes the arguments left to right, each after one blank; with no
        // arguments the line is the bare name. Callers cast 8-bit values to unsigned first, since
        // a stream would print a std::uint8_t of 44 as a comma character.
        line << std::boolalpha << name;
        ((line << ' ' << args), ...);
        calls.push_back(line.str());
    }
};

// The preamp faces that some cards mix in.
template <typename Card>
class RecordingLibraryPreampCard : public RecordingLibraryExoCard<Card>
{
public:
    // record needs this-> here because the base class depends on the template parameter, so the
    // compiler does not look there for a bare name. The gain is streamed as a float: -6.0f logs as
    // "-6" and 2.5f as "2.5".
    void setSocketGain(std::uint8_t socket, float gain) override { this->record("setSocketGain", unsigned(socket), gain); }
    void setSocketPhantomPower(std::uint8_t socket, bool on) override
    {
        this->record("setSocketPhantomPower", unsigned(socket), on);
    }
};

// Adds the overload that takes a whole message. Overriding one sendMessage here would hide the
// inherited one with four arguments, so the using declaration brings that back into view.
class RecordingLibraryGenericCard : public RecordingLibraryExoCard<Quorvel::EXO::IGenericExoCard>
{
public:
    RecordingLibraryGenericCard() { cardType = Quorvel::EXO::ExoCardType(50); }
    using RecordingLibraryExoCard::sendMessage;
    void sendMessage(const Quorvel::EXO::ExoMessage& message) override
    {
        // Logs the type alone, so the two overloads differ by their argument count: "sendMessage
        // 3" here against "sendMessage 3 1 12" from the base.
        record("sendMessage", unsigned(message.type()));
    }
};

class RecordingLibraryAesCard : public RecordingLibraryExoCard<Quorvel::EXO::IExoAesCard>
{
public:
    RecordingLibraryAesCard() { cardType = Quorvel::EXO::ExoCardType::Aes; }
    void setInputSrc(std::uint8_t input, bool on) override { record("setInputSrc", unsigned(input), on); }
};

class RecordingLibraryAmmCard : public RecordingLibraryExoCard<Quorvel::EXO::IExoAmmCard>
{
public:
    RecordingLibraryAmmCard() { cardType = Quorvel::EXO::ExoCardType::Amm; }
    void setChannelWeighting(std::uint8_t channel, int weighting) override
    {
        // The weighting is a plain int and needs no cast; a negative value keeps its sign, so
        // channel 2 at -10 gives "setChannelWeighting 2 -10".
        record("setChannelWeighting", unsigned(channel), weighting);
    }
    void setChannelGroupAssignment(std::uint8_t channel, Quorvel::EXO::AmmGroupAssign assignment) override
    {
        record("setChannelGroupAssignment", unsigned(channel), unsigned(assignment));
    }
    void setChannelBypass(std::uint8_t channel, bool on) override { record("setChannelBypass", unsigned(channel), on); }
    void setNoiseFloor(Quorvel::EXO::AmmGroup group, int floor) override
    {
        record("setNoiseFloor", unsigned(group), floor);
    }
    void setMixerGroupEnabled(Quorvel::EXO::AmmGroup group, bool on) override
    {
        record("setMixerGroupEnabled", unsigned(group), on);
    }
};

class RecordingLibraryAvbCard : public RecordingLibraryExoCard<Quorvel::EXO::IExoAvbCard>
{
public:
    RecordingLibraryAvbCard() { cardType = Quorvel::EXO::ExoCardType::Avb; }
    void setLoopbackMode(Quorvel::EXO::LoopbackMode mode) override { record("setLoopbackMode", unsigned(mode)); }
    void rebootAvbModule(Quorvel::EXO::AvbRebootModuleType type) override { record("rebootAvbModule", unsigned(type)); }
    void setAvbModuleSampleRate(Quorvel::EXO::AvbModuleSampleRate rate) override
    {
        record("setAvbModuleSampleRate", unsigned(rate));
    }
    void setAvbEthernetMode(Quorvel::EXO::AvbEthernetMode mode) override { record("setAvbEthernetMode", unsigned(mode)); }
};

class RecordingLibraryHydraCard : public RecordingLibraryExoCard<Quorvel::EXO::IExoHydraCard>
{
public:
    RecordingLibraryHydraCard() { cardType = Quorvel::EXO::ExoCardType::Hydra; }
    void setHydraId(std::uint8_t id) override { record("setHydraId", unsigned(id)); }
};

// Gain and phantom power, but no pad.
class RecordingLibraryMicCard : public RecordingLibraryPreampCard<Quorvel::EXO::IExoMicCard>
{
public:
    RecordingLibraryMicCard() { cardType = Quorvel::EXO::ExoCardType::MicIn; }
};

class RecordingLibraryRazidCard : public RecordingLibraryExoCard<Quorvel::EXO::IExoRazidCard>
{
public:
    RecordingLibraryRazidCard() { cardType = Quorvel::EXO::ExoCardType::Razid; }
    void writeCardDataToUsbLog() override { record("writeCardDataToUsbLog"); }
    // The name goes in as it is, without quotes, so blanks inside it look the same as the blanks
    // between arguments: "Stage Left" gives "setDeviceName Stage Left".
    void setDeviceName(const std::string& name) override { record("setDeviceName", name); }
    void setExternalControlPorts(std::uint16_t receivePort, std::uint16_t sendPort) override
    {
        record("setExternalControlPorts", receivePort, sendPort);
    }
    void setStaticNetworkSetup(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway, bool dhcp) override
    {
        // The three network values are logged as plain decimal 32-bit numbers, not in dotted form,
        // so a test has to compare with the same integers; dhcp closes the line as true or false.
        record("setStaticNetworkSetup", address, mask, gateway, dhcp);
    }
};

// All three preamp faces.
class RecordingLibraryDante6496Card : public RecordingLibraryPreampCard<Quorvel::EXO::IExoDante6496Card>
{
public:
    RecordingLibraryDante6496Card() { cardType = Quorvel::EXO::ExoCardType::Dante6496; }
    void setSocketInputPad(std::uint8_t socket, bool on) override { record("setSocketInputPad", unsigned(socket), on); }
    void setReceiveOnly(bool on) override { record("setReceiveOnly", on); }
    void setAlwaysReportSocketData(bool on) override { record("setAlwaysReportSocketData", on); }
    void requestSocketParameters() override { record("requestSocketParameters"); }
    void requestSocketParameters(unsigned char socket) override { record("requestSocketParameters", unsigned(socket)); }
    void setSocketGainAsUword(unsigned char socket, unsigned short gainWord) override
    {
        record("setSocketGainAsUword", unsigned(socket), gainWord);
    }
};

class RecordingLibraryMadiCard : public RecordingLibraryPreampCard<Quorvel::EXO::IExoMadiCard>
{
public:
    RecordingLibraryMadiCard() { cardType = Quorvel::EXO::ExoCardType::Madi; }
    // What rackConnected answers, for a test to set. Changing it notifies nobody, and asking
    // leaves no line in the log.
    bool rack = false;

    void setSocketInputPad(std::uint8_t socket, bool on) override { record("setSocketInputPad", unsigned(socket), on); }
    bool rackConnected() const override { return rack; }
    void requestRackTallies() override { record("requestRackTallies"); }
    void setConsoleSampleRate(Quorvel::EXO::ConsoleSampleRate rate) override
    {
        record("setConsoleSampleRate", unsigned(rate));
    }
    void setCardTransmitMode(Quorvel::EXO::MadiTransmitMode mode) override
    {
        record("setCardTransmitMode", unsigned(mode));
    }
    void setCardTransmitMode(Quorvel::EXO::MadiPort port, Quorvel::EXO::MadiTransmitMode mode) override
    {
        // Port first, then mode. The overload without a port logs one number, so
        // "setCardTransmitMode 1" and "setCardTransmitMode 0 1" come from different overloads.
        record("setCardTransmitMode", unsigned(port), unsigned(mode));
    }
    void setCardPortMode(Quorvel::EXO::MadiPortMode mode) override { record("setCardPortMode", unsigned(mode)); }
    void setCardAutoSrc(Quorvel::EXO::SrcMode mode) override { record("setCardAutoSrc", unsigned(mode)); }
    void setInputSrcBypass(std::uint16_t socket, bool on) override { record("setInputSrcBypass", socket, on); }
    void setOutputSampleRate(std::uint16_t socket, Quorvel::EXO::AesOutputSampleRate rate) override
    {
        record("setOutputSampleRate", socket, unsigned(rate));
    }
    void setOutputPad(std::uint16_t socket, bool on) override { record("setOutputPad", socket, on); }
};

class RecordingLibraryV2424Card : public RecordingLibraryPreampCard<Quorvel::EXO::IExoV2424Card>
{
public:
    RecordingLibraryV2424Card() { cardType = Quorvel::EXO::ExoCardType::V2424; }

    void setSocketInputPad(std::uint8_t socket, bool on) override { record("setSocketInputPad", unsigned(socket), on); }
    void resetRack(std::uint8_t rackId) override { record("resetRack", unsigned(rackId)); }
    void enableRedundancy(bool on) override { record("enableRedundancy", on); }
    void setSocketLCD(std::uint8_t socket, bool input, std::string text, Quorvel::EXO::V2424LCDColour colour) override
    {
        // The text sits unquoted between the input flag and the colour number: socket 3, input
        // true, "Vox" and colour 2 give "setSocketLCD 3 true Vox 2".
        record("setSocketLCD", unsigned(socket), input, text, unsigned(colour));
    }
    void setChannelLCD(std::uint8_t socket, bool input, std::string text, Quorvel::EXO::V2424LCDColour colour) override
    {
        record("setChannelLCD", unsigned(socket), input, text, unsigned(colour));
    }
    void setLCDBrightness(std::uint8_t rackId, std::uint8_t value) override
    {
        record("setLCDBrightness", unsigned(rackId), unsigned(value));
    }
    void setLCDContrast(std::uint8_t rackId, std::uint8_t value) override
    {
        record("setLCDContrast", unsigned(rackId), unsigned(value));
    }
    // Answers 0 whatever the rack id. Being const, it could not call record, which appends to the
    // log.
    std::uint32_t getRackFirmwareVersion(std::uint8_t) const override { return 0; }
};
