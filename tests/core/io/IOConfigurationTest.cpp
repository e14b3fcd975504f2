/*
 * Checks the configuration that the factories build before any real socket exists: a port holds
 * devices, devices hold cards, and cards hold sockets with an id, a number, a direction and an
 * address. The port factory passes its work down to the card factory, which uses the socket
 * factory given to it. Later tests call the lower levels directly to reach address forms, type
 * mappings and id limits that the local port does not use.
 */
#include "core/io/CardConfigurationFactory.h"
#include "core/io/CardDetails.h"
#include "core/io/PortConfigurationFactory.h"
#include "core/io/SocketConfiguration.h"
#include "core/io/SocketConfigurationFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Kestrune::Core;
using Kestrune::SocketType;

namespace {

std::shared_ptr<CardConfigurationFactory> makeCardFactory()
{
    return std::make_shared<CardConfigurationFactory>(std::make_shared<KestruneCore::SocketConfigurationFactory>());
}

// One row for each card, with its device's values repeated. Input ids start at 0, so only the
// first output id needs a column.
struct ExpectedCard
{
    quint16 deviceNumber;
    const char* deviceAddress;
    DeviceType deviceType;
    quint16 cardNumber;
    CardType cardType;
    quint16 inputs;
    SocketType inputType;
    quint16 outputs;
    SocketType outputType;
    quint16 firstOutputId;
};

TEST(PortConfigurationFactoryTest, LocalIOPortHasTheConsoleHardware)
{
    const PortConfigurationFactory factory(makeCardFactory());
    const PortConfiguration port = factory.createLocalIOPortConfiguration();

    EXPECT_EQ(QString(port.name()), QStringLiteral("Local I/O"));
    EXPECT_EQ(port.portAddress().address(), QStringLiteral("/io"));

    // Rows are in the order of the nested loops below. The first two cards share a device and an
    // address, so their output ids must not overlap: the I/O card uses 0 to 11 and the headphone
    // card 20 and 21.
    const ExpectedCard expected[] = {
        {0, "/io/local", DeviceType::LocalIO, 0, CardType::IOCard, 24, SocketType::LocalAnalogInput, 12,
         SocketType::LocalAnalogOutput, 0},
        {0, "/io/local", DeviceType::LocalIO, 1, CardType::HeadphoneCard, 0, SocketType::LocalAnalogInput, 2,
         SocketType::HeadphoneOutput, 20},
        {1, "/io/localaes", DeviceType::Aes, 0, CardType::AesCard, 2, SocketType::AesInput, 2,
         SocketType::AesOutput, 0},
        {2, "/io/portixmadi", DeviceType::PortixMadi, 0, CardType::PortixMadi, 48, SocketType::PortixMadiInput, 48,
         SocketType::PortixMadiOutput, 0},
    };

    const auto& devices = port.deviceConfigurations();
    ASSERT_EQ(devices.size(), 3u);
    int inputSide = 0;
    int outputSide = 0;
    // Counts cards across all devices. The check against the table size inside the loop stops the
    // test before an index past the end, and the comparison after the loops catches missing cards.
    std::size_t next = 0;
    for (const DeviceConfiguration& device : devices) {
        EXPECT_EQ(device.portType(), PortType::PortLocal);
        EXPECT_EQ(device.portDeviceType(), PortDeviceType::LocalIO);
        for (const CardConfiguration& card : device.cardConfigurations()) {
            ASSERT_LT(next, std::size(expected));
            const ExpectedCard& e = expected[next++];
            SCOPED_TRACE(QStringLiteral("%1 card %2").arg(e.deviceAddress).arg(e.cardNumber).toStdString());
            EXPECT_EQ(device.deviceNumber(), e.deviceNumber);
            EXPECT_EQ(device.deviceType(), e.deviceType);
            EXPECT_EQ(device.deviceAddress().address(), QLatin1String(e.deviceAddress));
            EXPECT_EQ(card.portType(), PortType::PortLocal);
            EXPECT_EQ(card.cardNumber(), e.cardNumber);
            EXPECT_EQ(card.cardType(), e.cardType);
            EXPECT_EQ(card.cardAddress().address(), QLatin1String(e.deviceAddress));

            const auto& sockets = card.socketConfigurations();
            ASSERT_EQ(sockets.size(), std::size_t(e.inputs) + e.outputs);
            // Inputs come first in the list, then outputs, and the index starts again at 0 for the
            // outputs. The first headphone socket therefore has i = 0, index 0, id 20 + 0 = 20 and
            // number 1, while i = 24 on the I/O card is output 0 with number 1.
            for (quint16 i = 0; i < e.inputs + e.outputs; ++i) {
                const SocketConfiguration& s = sockets[i];
                const bool input = i < e.inputs;
                const quint16 index = input ? i : quint16(i - e.inputs);
                const quint16 id = input ? index : quint16(e.firstOutputId + index);
                EXPECT_EQ(s.isInputSocket(), input);
                EXPECT_EQ(s.socketType(), input ? e.inputType : e.outputType);
                EXPECT_EQ(s.socketHardwareId(), id);
                EXPECT_EQ(s.socketNumber(), index + 1);
                EXPECT_EQ(s.socketPortType(), SocketPortType::Local);
                const QString expectedAddress = input ? QStringLiteral("%1/input/%2/signal")
                                                      : QStringLiteral("%1/output/%2/source");
                EXPECT_EQ(s.socketAddress().address(), expectedAddress.arg(e.deviceAddress).arg(id));
                (input ? inputSide : outputSide)++;
            }
        }
    }
    EXPECT_EQ(next, std::size(expected));
    // Inputs are 24 + 0 + 2 + 48 and outputs 12 + 2 + 2 + 48.
    EXPECT_EQ(inputSide, 74);
    EXPECT_EQ(outputSide, 64);
}

struct AddressCase
{
    const char* label;
    const char* cardAddress;
    quint16 hardwareId;
    quint16 socketNumber;
    SocketPortType portType;
    bool input;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in messages instead of
// the bytes of the struct.
void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.label;
}

class SocketAddressTest : public ::testing::TestWithParam<AddressCase>
{
};

// Id and number differ in each case, so an address built from the number by mistake would not
// match.
TEST_P(SocketAddressTest, FollowsDirectionAndPortTypeAndUsesTheHardwareId)
{
    const AddressCase& c = GetParam();
    const SocketConfiguration configuration(Common::OscAddress(QString::fromLatin1(c.cardAddress)), c.hardwareId,
                                            SocketType::None, c.socketNumber, c.portType, c.input);
    EXPECT_EQ(configuration.socketAddress().address(), QLatin1String(c.expected));
    EXPECT_EQ(configuration.socketHardwareId(), c.hardwareId);
    EXPECT_EQ(configuration.socketNumber(), c.socketNumber);
}

// The two expansion slot types append just the id and the ending to the card address, while other
// values, even ones outside the named types, insert "input" or "output". A trailing slash on the
// card address is not doubled: "/io/exo/3/" with id 5 gives "/io/exo/3/input/5/signal". The labels
// also become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Forms, SocketAddressTest,
    ::testing::Values(
        AddressCase{"ExoSlot1Input", "/io/exo/1/", 0, 1, SocketPortType::ExoSlot1, true, "/io/exo/1/0/signal"},
        AddressCase{"ExoSlot2Output", "/io/exo/2/", 7, 8, SocketPortType::ExoSlot2, false, "/io/exo/2/7/source"},
        AddressCase{"LocalInput", "/io/local", 3, 4, SocketPortType::Local, true, "/io/local/input/3/signal"},
        AddressCase{"LocalOutput", "/io/local", 20, 1, SocketPortType::Local, false, "/io/local/output/20/source"},
        AddressCase{"UnknownPortTypeUsesLocalForm", "/io/exo/3/", 5, 6, static_cast<SocketPortType>(3), true,
                    "/io/exo/3/input/5/signal"},
        AddressCase{"NegativePortTypeUsesLocalForm", "/io/exo/3", 5, 6, static_cast<SocketPortType>(-1), false,
                    "/io/exo/3/output/5/source"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.label); });

// The caller passes no direction; the factory derives it from the socket type. A signal generator
// counts as an input, while Internal and the value 13 fall on the output side.
TEST(SocketConfigurationFactoryTest, DirectionFollowsTheSocketType)
{
    const KestruneCore::SocketConfigurationFactory factory;
    const Common::OscAddress card(QStringLiteral("/io/local"));

    const SocketConfiguration generator =
        factory.createSocketConfiguration(SocketDetails(9, SocketType::SignalGenerator), card, 2);
    EXPECT_TRUE(generator.isInputSocket());
    EXPECT_EQ(generator.socketPortType(), SocketPortType::Local);
    EXPECT_EQ(generator.socketHardwareId(), 9);
    EXPECT_EQ(generator.socketNumber(), 2);
    EXPECT_EQ(generator.socketAddress().address(), QStringLiteral("/io/local/input/9/signal"));

    const SocketConfiguration internal =
        factory.createSocketConfiguration(SocketDetails(4, SocketType::Internal), card, 1);
    EXPECT_FALSE(internal.isInputSocket());

    const SocketConfiguration outOfRange =
        factory.createSocketConfiguration(SocketDetails(4, static_cast<SocketType>(13)), card, 1);
    EXPECT_FALSE(outOfRange.isInputSocket());
}

TEST(CardConfigurationFactoryTest, SocketTypeMappingsByCardType)
{
    const auto factory = makeCardFactory();
    for (int value = 0; value <= 17; ++value) {
        const auto card = static_cast<CardType>(value);
        SCOPED_TRACE(value);
        // Card types without a mapping of their own fall back to the local analog types. Value 5
        // changes only the output side, because its input type stays LocalAnalogInput, whereas 9
        // and 11 change both sides.
        const SocketType input = value == 11 ? SocketType::PortixMadiInput
                                 : value == 9 ? SocketType::AesInput
                                              : SocketType::LocalAnalogInput;
        const SocketType output = value == 5    ? SocketType::HeadphoneOutput
                                  : value == 9  ? SocketType::AesOutput
                                  : value == 11 ? SocketType::PortixMadiOutput
                                                : SocketType::LocalAnalogOutput;
        EXPECT_EQ(factory->getSocketTypeForInputSocket(card), input);
        EXPECT_EQ(factory->getSocketTypeForOutputSocket(card), output);
    }
    EXPECT_EQ(factory->getSocketTypeForInputSocket(CardType::Empty), SocketType::LocalAnalogInput);
    EXPECT_EQ(factory->getSocketTypeForOutputSocket(CardType::InvalidCardType), SocketType::LocalAnalogOutput);
}

// Ids are 16 bits wide, so three outputs from 65534 get 65534, 65535 and 0. The socket numbers do
// not follow the ids and still run from 1 to 3. The card number is the 4 passed to the factory,
// not the 7 in the details.
TEST(CardConfigurationFactoryTest, OutputIdsStartAtTheFirstOutputIdAndWrapAt16Bits)
{
    const auto factory = makeCardFactory();
    const CardDetails details(7, CardType::AesInCard, 1, 3, 65534);
    EXPECT_EQ(details.firstInputSocketId(), 0);

    const CardConfiguration card =
        factory->createCardConfiguration(PortType::PortExo, 4, details, Common::OscAddress(QStringLiteral("/io/x")));
    EXPECT_EQ(card.portType(), PortType::PortExo);
    EXPECT_EQ(card.cardNumber(), 4);
    EXPECT_EQ(card.cardType(), CardType::AesInCard);

    const auto& sockets = card.socketConfigurations();
    ASSERT_EQ(sockets.size(), 4u);
    EXPECT_EQ(sockets[0].socketHardwareId(), 0);
    EXPECT_EQ(sockets[0].socketType(), SocketType::LocalAnalogInput);
    const quint16 outputIds[] = {65534, 65535, 0};
    // The single input takes position 0, so output j is found at j + 1.
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(sockets[j + 1].socketHardwareId(), outputIds[j]);
        EXPECT_EQ(sockets[j + 1].socketNumber(), j + 1);
        EXPECT_EQ(sockets[j + 1].socketType(), SocketType::LocalAnalogOutput);
        EXPECT_FALSE(sockets[j + 1].isInputSocket());
    }
}

// With both counts at 0 the first output id of 5 has no effect.
TEST(CardConfigurationFactoryTest, CardWithoutSocketsYieldsAnEmptyList)
{
    const auto factory = makeCardFactory();
    const CardConfiguration card = factory->createCardConfiguration(
        PortType::PortLocal, 0, CardDetails(1, CardType::IOCard, 0, 0, 5), Common::OscAddress(QStringLiteral("/io")));
    EXPECT_TRUE(card.socketConfigurations().empty());
}

} // namespace
