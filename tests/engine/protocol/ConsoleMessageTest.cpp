/*
 * Pins the console message value type and the factory that builds it. A message carries type,
 * channel, module, band, parameter and a QVariant value, plus a validity flag that is stored
 * rather than worked out on reading, so the order of setters and checks matters. The tests cover
 * that flag, the bounded value readers, the text form, the passage through Qt's meta types, and
 * the raw numbers each factory builder puts into the fields.
 */
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/ConsoleMessageFactory.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>

using EMS::ConsoleMessage;
using EMS::ConsoleMessageFactory;
using Kestrune::Engine::ChannelType;

namespace {

// Module and band come in as plain ints so that the table can ask for modules outside the
// enumerators, such as 12 and -1.
ConsoleMessage channelMessage(int module, int band)
{
    return ConsoleMessage(ConsoleMessage::ChannelMessage, 1, ConsoleMessage::ChannelModule(module), quint8(band),
                          ConsoleMessage::BandGain, QVariant(0.0f));
}

TEST(ConsoleMessageTest, DefaultMessageIsInvalidAndEmpty)
{
    const ConsoleMessage message;
    EXPECT_FALSE(message.isValid());
    EXPECT_EQ(message.messageType(), ConsoleMessage::SystemMessage);
    EXPECT_EQ(message.channel(), 0);
    EXPECT_EQ(message.module(), 0);
    EXPECT_EQ(message.band(), 0);
    EXPECT_EQ(message.parameter(), 0);
    EXPECT_TRUE(message.value().isNull());
    // The text is the five numbers, then the value's type name in brackets and the value; with a
    // null value both of these are empty, which leaves the trailing space.
    EXPECT_EQ(message.description(), "0.0.0.0.0 () ");
}

TEST(ConsoleMessageTest, ChannelMessagesAcceptOnlyTheBandsOfTheirModule)
{
    struct Case
    {
        int module;
        int band;
        bool valid;
    };
    // Most rows come in pairs, the highest band a module takes and the first one it refuses: the
    // equaliser takes 3 and refuses 4. Bus sends take even 255, the largest value a quint8 band
    // can hold.
    const Case cases[] = {
        { ConsoleMessage::ConfigurationModule, 0, true }, { ConsoleMessage::ConfigurationModule, 1, false },
        { ConsoleMessage::InputModule, 1, true },         { ConsoleMessage::InputModule, 2, false },
        { ConsoleMessage::FilterModule, 3, true },        { ConsoleMessage::FilterModule, 4, false },
        { ConsoleMessage::DelayModule, 1, false },        { ConsoleMessage::TubeModule, 1, false },
        { ConsoleMessage::EqModule, 3, true },            { ConsoleMessage::EqModule, 4, false },
        { ConsoleMessage::DynamicsModule, 3, true },      { ConsoleMessage::DynamicsModule, 4, false },
        { ConsoleMessage::InsertModule, 2, true },        { ConsoleMessage::InsertModule, 3, false },
        { ConsoleMessage::BusSendModule, 200, true },     { ConsoleMessage::BusSendModule, 255, true },
        { ConsoleMessage::PanModule, 1, false },          { ConsoleMessage::FaderModule, 0, true },
        { ConsoleMessage::OutputModule, 1, false },       { 12, 0, false },
        { -1, 0, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(channelMessage(c.module, c.band).isValid(), c.valid) << "module " << c.module << " band " << c.band;
}

TEST(ConsoleMessageTest, OtherTypesAreCheckedOnTheirTypeAlone)
{
    // Module 12 makes a channel message invalid, yet passes here because the module and band rules
    // are not applied to this type.
    EXPECT_TRUE(ConsoleMessage(ConsoleMessage::SoloChannelMessage, 1, ConsoleMessage::ChannelModule(12), 9,
                               ConsoleMessage::FaderGain, QVariant())
                    .isValid());
    EXPECT_TRUE(ConsoleMessage(ConsoleMessage::IoMessage, short(-1), ConsoleMessage::Exo2Port, 200,
                               ConsoleMessage::IoGain, QVariant())
                    .isValid());
    EXPECT_FALSE(ConsoleMessage(ConsoleMessage::MessageType(10), 0, ConsoleMessage::ConfigurationModule, 0,
                                ConsoleMessage::LeftSource, QVariant())
                     .isValid());
}

TEST(ConsoleMessageTest, OnlySetParameterRerunsTheValidityCheck)
{
    ConsoleMessage message;
    message.setMessageType(ConsoleMessage::ChannelMessage);
    message.setModule(ConsoleMessage::EqModule);
    message.setBand(2);
    // The fields already describe a valid message, but the flag still holds the false it got at
    // default construction; setParameter below is what refreshes it.
    EXPECT_FALSE(message.isValid());
    message.setParameter(ConsoleMessage::BandGain);
    EXPECT_TRUE(message.isValid());

    // Band 4 is out of range for the equaliser, yet the flag stays true through three setters
    // until setParameter runs the check again. Code that changes a band last has to call
    // checkValid itself.
    message.setBand(4);
    message.setChannel(9);
    message.setValue(1.0f);
    EXPECT_TRUE(message.isValid());
    message.setParameter(ConsoleMessage::BandGain);
    EXPECT_FALSE(message.isValid());

    // The audio port shares the module field. Its 10 is also the number of the fader module, so
    // this channel message is now judged by the fader's rule: band 4 fails and band 0 passes.
    message.setAudioPort(ConsoleMessage::LocalPort);
    EXPECT_EQ(message.module(), 10);
    message.checkValid();
    EXPECT_FALSE(message.isValid());
    message.setBand(0);
    message.checkValid();
    EXPECT_TRUE(message.isValid());
}

TEST(ConsoleMessageTest, CopiesCarryEveryFieldAndTheFlag)
{
    ConsoleMessage message(ConsoleMessage::ChannelMessage, 7, ConsoleMessage::EqModule, 2, ConsoleMessage::BandGain,
                           QVariant(-3.5f));
    message.setBand(9); // invalid now, but the flag stays until the next check
    ConsoleMessage copy;
    copy = message;
    // Assigning through a reference to the same object must leave the fields and the flag as they
    // were.
    const ConsoleMessage& self = copy;
    copy = self;
    const ConsoleMessage constructed(copy);
    for (const ConsoleMessage* m : std::initializer_list<const ConsoleMessage*>{ &copy, &constructed }) {
        // Band 9 would fail a check, so a true flag here shows that copying carries the flag over
        // and does not work it out afresh.
        EXPECT_TRUE(m->isValid());
        EXPECT_EQ(m->channel(), 7);
        EXPECT_EQ(m->band(), 9);
        EXPECT_EQ(m->description(), message.description());
    }
}

TEST(ConsoleMessageTest, ValueReadersConvertAndBound)
{
    auto withValue = [](const QVariant& value) {
        ConsoleMessage message;
        message.setValue(value);
        return message;
    };
    // Text that is no number gives the lower bound. QVariant's own fallback of 0 lies within -150
    // to 10, so clamping alone would have returned 0 here.
    EXPECT_FLOAT_EQ(withValue(QStringLiteral("abc")).floatValue(-150, 10), -150);
    EXPECT_FLOAT_EQ(withValue(12.5).floatValue(-150, 10), 10);
    EXPECT_FLOAT_EQ(withValue(-200).floatValue(-150, 10), -150);
    EXPECT_FLOAT_EQ(withValue(3).floatValue(-150, 10), 3);
    EXPECT_FLOAT_EQ(withValue(QVariant()).floatValue(-150, 10), -150);
    // NaN compares false with both bounds, so a plain clamp could let it through; the reader has
    // to turn it into the lower bound.
    EXPECT_FLOAT_EQ(withValue(std::numeric_limits<float>::quiet_NaN()).floatValue(-150, 10), -150);

    EXPECT_EQ(withValue(5).intValue(0, 1), 1);
    EXPECT_EQ(withValue(-4).intValue(0, 1), 0);
    EXPECT_EQ(withValue(QStringLiteral("x")).intValue(2, 9), 2);

    EXPECT_FALSE(withValue(0.0).boolValue());
    EXPECT_TRUE(withValue(2).boolValue());
    EXPECT_TRUE(withValue(true).boolValue());
    EXPECT_FALSE(withValue(QVariant()).boolValue());
}

TEST(ConsoleMessageTest, DescriptionNamesEveryField)
{
    const ConsoleMessage gain(ConsoleMessage::ChannelMessage, 1, ConsoleMessage::EqModule, 2, ConsoleMessage::BandGain,
                              QVariant(-3.5f));
    // The numbers stand in the order type, channel, module, band, parameter: channel message 1,
    // channel 1, equaliser 5, band 2, band gain 7.
    EXPECT_EQ(gain.description(), "1.1.5.2.7 (float) -3.5");

    const ConsoleMessage io(ConsoleMessage::IoMessage, short(-1), ConsoleMessage::Exo1Port, 3, ConsoleMessage::IoPhantom,
                            QVariant(true));
    // The channel is unsigned and 16 bits wide, so -1 comes out as 65535.
    EXPECT_EQ(io.description(), "9.65535.32.3.131 (bool) true");
}

TEST(ConsoleMessageTest, MeterTapsAre240To248)
{
    ConsoleMessage message;
    // 239 and 249 are the neighbours just outside the range, so a bound that slips by one fails
    // here or in the loop below.
    for (int parameter : { 0, 160, 239, 249, 255 }) {
        message.setParameter(quint8(parameter));
        EXPECT_FALSE(message.isMeter()) << parameter;
    }
    for (int parameter = 240; parameter <= 248; ++parameter) {
        message.setParameter(quint8(parameter));
        EXPECT_TRUE(message.isMeter()) << parameter;
    }
}

TEST(ConsoleMessageTest, OnlySoloBusesMakeSoloChannelMessages)
{
    EXPECT_EQ(ConsoleMessage::channelTypeToMessageType(ChannelType::SoloBus), ConsoleMessage::SoloChannelMessage);
    // The other channel types share one message type, so the type alone does not tell an input
    // from a bus.
    for (ChannelType type : { ChannelType::Input, ChannelType::Bus, ChannelType::Master, ChannelType::Matrix })
        EXPECT_EQ(ConsoleMessage::channelTypeToMessageType(type), ConsoleMessage::ChannelMessage);
}

TEST(ConsoleMessageTest, OnlyReverbsHaveDisplayNames)
{
    EXPECT_EQ(ConsoleMessage::fxTypeName(ConsoleMessage::LargeHall), "Large Hall");
    EXPECT_EQ(ConsoleMessage::fxTypeName(ConsoleMessage::PracticeRoom), "Practice Room");
    EXPECT_EQ(ConsoleMessage::fxTypeName(ConsoleMessage::NonLinear), "Non-Linear");
    EXPECT_EQ(ConsoleMessage::fxTypeName(ConsoleMessage::KickAmbience), "Kick Ambience");

    // Going through all 256 values catches a name that is added or lost anywhere, which the
    // samples above would miss.
    int named = 0;
    for (int type = 0; type < 256; ++type) {
        if (!ConsoleMessage::fxTypeName(ConsoleMessage::FxType(type)).isEmpty())
            ++named;
    }
    EXPECT_EQ(named, 20);
    EXPECT_TRUE(ConsoleMessage::fxTypeName(ConsoleMessage::FxType(75)).isEmpty());
    EXPECT_TRUE(ConsoleMessage::fxTypeName(ConsoleMessage::Enhancer).isEmpty());
    EXPECT_TRUE(ConsoleMessage::fxTypeName(ConsoleMessage::StereoDelay).isEmpty());
}

TEST(ConsoleMessageTest, TravelsThroughQtMetaTypesUnderItsNames)
{
    // Qt looks types up by name for string-based and queued connections, so the registered name
    // has to keep its full namespace and class scope.
    EXPECT_STREQ(QMetaType::typeName(qRegisterMetaType<ConsoleMessage>()), "EMS::ConsoleMessage");
    EXPECT_STREQ(QMetaType::typeName(qRegisterMetaType<ConsoleMessage::Parameter>()),
                 "EMS::ConsoleMessage::Parameter");
    EXPECT_STREQ(QMetaType::typeName(qRegisterMetaType<ConsoleMessage::AudioPort>()),
                 "EMS::ConsoleMessage::AudioPort");

    const ConsoleMessage message(ConsoleMessage::ChannelMessage, 4, ConsoleMessage::FaderModule, 0,
                                 ConsoleMessage::FaderGain, QVariant(-10.0f));
    // The round trip through QVariant must keep the validity flag as well as the fields that the
    // description shows.
    const ConsoleMessage back = QVariant::fromValue(message).value<ConsoleMessage>();
    EXPECT_EQ(back.description(), message.description());
    EXPECT_TRUE(back.isValid());
}

// Plain ints let the expected values be written as the raw numbers, so a renumbered enumerator
// fails the test instead of changing both sides together.
struct Fields
{
    int type;
    int channel;
    int module;
    int band;
    int parameter;
};

void expectFields(const ConsoleMessage& message, const Fields& expected)
{
    EXPECT_EQ(message.messageType(), expected.type);
    EXPECT_EQ(message.channel(), expected.channel);
    EXPECT_EQ(message.module(), expected.module);
    EXPECT_EQ(message.band(), expected.band);
    EXPECT_EQ(message.parameter(), expected.parameter);
}

TEST(ConsoleMessageFactoryTest, BuildersFillTheirFieldsAndValidate)
{
    const QVariant value(1.5f);

    // The parameter is cut to its low byte: 0x109 is 256 + 9, so 9 remains.
    const ConsoleMessage system = ConsoleMessageFactory::createSystemMessage(0x109, value);
    expectFields(system, { 0, 0, 0, 0, 9 });
    EXPECT_TRUE(system.isValid());
    EXPECT_EQ(system.value(), value);

    const ConsoleMessage input = ConsoleMessageFactory::createChannelConsoleMessage(
        12, ChannelType::Input, ConsoleMessage::EqModule, 2, ConsoleMessage::BandGain, value);
    expectFields(input, { 1, 12, 5, 2, 7 });
    EXPECT_TRUE(input.isValid());

    // A builder does not refuse a bad band. It returns the message with its flag false, so the
    // caller has to ask isValid.
    const ConsoleMessage badBand = ConsoleMessageFactory::createChannelConsoleMessage(
        12, ChannelType::Bus, ConsoleMessage::EqModule, 4, ConsoleMessage::BandGain, value);
    EXPECT_FALSE(badBand.isValid());

    const ConsoleMessage solo = ConsoleMessageFactory::createChannelConsoleMessage(
        100, ChannelType::SoloBus, ConsoleMessage::FaderModule, 0, ConsoleMessage::FaderSolo1, true);
    // The solo bus channel type turns this into message type 2, while channel and module are
    // filled in as for an input.
    expectFields(solo, { 2, 100, 10, 0, 186 });

    const ConsoleMessage geq = ConsoleMessageFactory::createGraphicsEqualiserConsoleMessage(
        15, 31, ConsoleMessage::BandGain, value);
    expectFields(geq, { 6, 15, 0, 31, 7 });

    // The channel is cut to 16 bits: 70000 - 65536 = 4464. The message still counts as valid,
    // since the channel is not checked.
    const ConsoleMessage io = ConsoleMessageFactory::createIoConsoleMessage(70000, 0, ConsoleMessage::OscillatorPort,
                                                                            ConsoleMessage::IoOscillatorFrequency, value);
    expectFields(io, { 9, 4464, 9, 0, 54 });
    EXPECT_TRUE(io.isValid());

    // The second number goes into the 8-bit band field, so 257 wraps to 1.
    const ConsoleMessage effect = ConsoleMessageFactory::createEffectMessage(3, 257, ConsoleMessage::FxModulationRate,
                                                                             value);
    expectFields(effect, { 5, 3, 0, 1, 37 });
    EXPECT_TRUE(effect.isValid());

    const ConsoleMessage matrix = ConsoleMessageFactory::createMatrixInputMessage(4, 7, ConsoleMessage::SendOn, true);
    // Parameter 37 was the modulation rate in the effect message above and is the send switch
    // here, so a parameter number has meaning only together with its message type.
    expectFields(matrix, { 7, 4, 8, 7, 37 });
    EXPECT_TRUE(matrix.isValid());
    EXPECT_EQ(matrix.value(), QVariant(true));
}

} // namespace
