/*
 * Checks the texts an AbstractSocket derives from the values its subclass supplies: the name, the
 * mode text and the full name, and also the device type it reports. Each test makes a
 * ScriptedSocket, writes its public fields and reads the result through the C++ getter or the Qt
 * property. The overrides return the fields at the moment of the call, so a written field counts
 * at the next read. Writing a field emits nothing, which is why the signal test emits the base
 * class's signals by hand.
 */
#include "ui/io/AbstractSocket.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Core::CardType;
using Kestrune::Core::DeviceType;
using UserInterface::SocketModeClass;
using UserInterface::SocketTypeClass;

namespace {

// A socket whose supplied values the test sets.
class ScriptedSocket : public UserInterface::AbstractSocket
{
public:
    quint16 number() const override { return socketNumber; }
    SocketTypeClass::SocketType type() const override { return socketType; }
    SocketModeClass::SocketMode mode() const override { return socketMode; }
    DeviceType socketCoreDeviceType() const override { return device; }
    CardType socketCoreCardType() const override { return card; }
    UserInterface::Port::PortType socketPortType() const override { return UserInterface::Port::PortLocal; }
    quint16 socketPortNumber() const override { return 1; }

    // The defaults describe mono socket 1 with no type, device or card, so a test writes just the
    // values its check depends on.
    quint16 socketNumber = 1;
    SocketTypeClass::SocketType socketType = SocketTypeClass::None;
    SocketModeClass::SocketMode socketMode = SocketModeClass::Mono;
    DeviceType device = DeviceType::None;
    CardType card = CardType::None;
};

struct NameCase
{
    SocketTypeClass::SocketType type;
    DeviceType device;
    CardType card;
    const char* name;
};

TEST(SocketNamingTest, NamesFollowTypeDeviceAndCard)
{
    // For types other than LineInput and LineOutput the type alone gives the name. For the line
    // types device and card decide: LineInput on StageboxK1 is "Dante In" with a DanteCard but
    // "Line In" with an AnalogInCard, while an AnalogToDigitalConverter stays "ADC" although its
    // card is an AdatCard.
    const NameCase cases[] = {
        {SocketTypeClass::LocalAnalogInput, DeviceType::None, CardType::None, "Mic"},
        {SocketTypeClass::MicLineInput, DeviceType::None, CardType::None, "Mic"},
        {SocketTypeClass::LocalAnalogOutput, DeviceType::None, CardType::None, "Out"},
        {SocketTypeClass::HeadphoneOutput, DeviceType::None, CardType::None, "Headphones"},
        {SocketTypeClass::AesInput, DeviceType::None, CardType::None, "AES In"},
        {SocketTypeClass::AesOutput, DeviceType::None, CardType::None, "AES Out"},
        {SocketTypeClass::PortixMadiInput, DeviceType::None, CardType::None, "USB In"},
        {SocketTypeClass::PortixMadiOutput, DeviceType::None, CardType::None, "USB Out"},
        {SocketTypeClass::Internal, DeviceType::None, CardType::None, "Internal"},
        {SocketTypeClass::None, DeviceType::None, CardType::None, "Unknown"},
        {SocketTypeClass::SignalGenerator, DeviceType::None, CardType::None, "Unknown"},
        {SocketTypeClass::LineInput, DeviceType::StageboxK1, CardType::DanteCard, "Dante In"},
        {SocketTypeClass::LineInput, DeviceType::Razid, CardType::None, "KG In"},
        {SocketTypeClass::LineInput, DeviceType::MicrophoneInput, CardType::None, "Mic In"},
        {SocketTypeClass::LineInput, DeviceType::AnalogToDigitalConverter, CardType::AdatCard, "ADC"},
        {SocketTypeClass::LineInput, DeviceType::DurivEvuduMe, CardType::HdSdiCard, "SDI In"},
        {SocketTypeClass::LineInput, DeviceType::StageboxK1, CardType::AnalogInCard, "Line In"},
        {SocketTypeClass::LineOutput, DeviceType::DurivEvuduMe, CardType::None, "ME Out"},
        {SocketTypeClass::LineOutput, DeviceType::MicrophoneInput, CardType::AdatCard, "ADAT Out"},
        {SocketTypeClass::LineOutput, DeviceType::Madi, CardType::None, "MADI Out"},
        {SocketTypeClass::LineOutput, DeviceType::Avb, CardType::None, "AVB Out"},
        {SocketTypeClass::LineOutput, DeviceType::None, CardType::AviomAnetCard, "ANET Out"},
        {SocketTypeClass::LineOutput, DeviceType::StageboxK2, CardType::None, "Line Out"},
    };
    for (const NameCase& c : cases) {
        // The checks share their lines across the rows, so the expected name is added to a
        // failure.
        SCOPED_TRACE(c.name);
        // A new socket for each row keeps the device or card of one row out of the next.
        ScriptedSocket socket;
        socket.socketType = c.type;
        socket.device = c.device;
        socket.card = c.card;
        EXPECT_EQ(socket.name(), QString::fromLatin1(c.name));
        // Bindings read the property rather than the getter, so both ways must give the same text.
        EXPECT_EQ(socket.property("name").toString(), QString::fromLatin1(c.name));
    }
}

TEST(SocketNamingTest, ModeTextsAndFullNamesAreNeverTrimmed)
{
    ScriptedSocket socket;
    // The last row casts the number 9 to the mode type and expects an empty text, the same as for
    // Mono.
    const std::pair<SocketModeClass::SocketMode, const char*> modes[] = {
        {SocketModeClass::Mono, ""}, {SocketModeClass::Left, "L"}, {SocketModeClass::Right, "R"},
        {SocketModeClass::SideChain, "S/C"}, {SocketModeClass::Center, "C"},
        {static_cast<SocketModeClass::SocketMode>(9), ""}};
    for (const auto& [mode, text] : modes) {
        socket.socketMode = mode;
        EXPECT_EQ(socket.socketModeText(), QString::fromLatin1(text)) << mode;
    }

    socket.socketType = SocketTypeClass::LocalAnalogInput;
    socket.socketMode = SocketModeClass::Mono;
    socket.socketNumber = 3;
    // The full name is the name, the number and the mode text joined by spaces. Mono has an empty
    // text, so the space before it stays at the end: "Mic", 3 and "" give "Mic 3 ".
    EXPECT_EQ(socket.fullName(), QStringLiteral("Mic 3 "));
    socket.socketNumber = 12;
    socket.socketMode = SocketModeClass::Left;
    EXPECT_EQ(socket.fullName(), QStringLiteral("Mic 12 L"));

    socket.socketType = SocketTypeClass::HeadphoneOutput;
    // The number is still 12 here, but the full names of headphone, internal and unknown sockets
    // leave it out.
    EXPECT_EQ(socket.fullName(), QStringLiteral("Headphones L"));
    socket.socketType = SocketTypeClass::Internal;
    socket.socketMode = SocketModeClass::Mono;
    EXPECT_EQ(socket.fullName(), QStringLiteral("Internal "));
    socket.socketType = SocketTypeClass::None;
    EXPECT_EQ(socket.fullName(), QStringLiteral("Unknown "));
}

TEST(SocketNamingTest, UnsupportedRackShowsAsK6)
{
    ScriptedSocket socket;
    socket.device = DeviceType::Unsupported;
    // An unsupported device is reported as an existing type, so a reader of deviceType needs no
    // case of its own for it.
    EXPECT_EQ(socket.deviceType(), UserInterface::DeviceTypeClass::StageboxK6);
    socket.device = DeviceType::Razid;
    // Read as a property the enumeration becomes a number; renumbering Razid would fail here.
    EXPECT_EQ(socket.property("deviceType").toInt(), 32);
}

TEST(SocketNamingTest, NameAndModeChangesCarryTheDerivedTexts)
{
    ScriptedSocket socket;
    QSignalSpy modeText(&socket, &UserInterface::AbstractSocket::socketModeTextChanged);
    QSignalSpy fullName(&socket, &UserInterface::AbstractSocket::fullNameChanged);
    // One mode change reaches both derived texts, since the full name contains the mode text.
    emit socket.modeChanged();
    EXPECT_EQ(modeText.count(), 1);
    EXPECT_EQ(fullName.count(), 1);
    emit socket.nameChanged();
    // The counts add up over both emits: a name change leaves the mode text at 1 and raises the
    // full name to 2.
    EXPECT_EQ(modeText.count(), 1);
    EXPECT_EQ(fullName.count(), 2);
}

} // namespace
