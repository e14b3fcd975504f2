/*
 * Pins down how a MADI format turns its five fields (auto, signal count, rate, SMUX, pass-through)
 * into a transmit mode, and how a chosen mode sets those fields. The two directions are not exact
 * inverses: configuring stores the mode as given, while a setter derives a new one, and only when
 * its value changes. In Pilotra mode the console rate also drives SMUX. The last tests check that
 * copies derive on their own and that the port data, which wraps a format, follows the same rules.
 */
#include "exo/cards/MadiFormat.h"
#include "exo/cards/MadiPortData.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;

namespace {

// The tables fill this by position, so reordering the bool members would change what their rows
// mean without a compile error.
struct Fields
{
    bool autoMode;
    int count;
    MadiTransmitSampleRate rate;
    bool smux;
    bool passThrough;
};

// Uses EXPECT so that one run shows every differing field. The mode is left to the caller, because
// equal fields can go with different modes.
void expectFields(const MadiFormat& format, const Fields& f)
{
    EXPECT_EQ(format.autoMode(), f.autoMode);
    EXPECT_EQ(format.transmitSignalCount(), f.count);
    EXPECT_EQ(format.transmitSampleRate(), f.rate);
    EXPECT_EQ(format.smuxEnabled(), f.smux);
    EXPECT_EQ(format.passThroughEnabled(), f.passThrough);
}

constexpr auto R48 = MadiTransmitSampleRate::Rate48k;
constexpr auto R96 = MadiTransmitSampleRate::Rate96k;

} // namespace

TEST(MadiFormatTest, ANewFormatIsInvalidAndSettersDeriveTheMode)
{
    MadiFormat format;
    EXPECT_EQ(format.transmitMode(), MadiTransmitMode::Invalid);
    EXPECT_EQ(static_cast<int>(format.transmitMode()), 8);
    EXPECT_EQ(format.consoleSampleRate(), ConsoleSampleRate::Unknown);
    expectFields(format, {false, 0, R48, false, false});

    // The new format's other fields already fit: 64 signals at 48k without SMUX or pass-through
    // are Madi48K, so the count alone completes the mode.
    format.setTransmitSignalCount(64);
    EXPECT_EQ(format.transmitMode(), MadiTransmitMode::Madi48K);
    format.setAutoMode(true);
    EXPECT_EQ(format.transmitMode(), MadiTransmitMode::Auto);
    format.setSmuxEnabled(true);
    EXPECT_EQ(format.transmitMode(), MadiTransmitMode::AutoSmux);
    // Auto does not combine with pass-through, so this one change makes the mode invalid.
    format.setPassThroughEnabled(true);
    EXPECT_EQ(format.transmitMode(), MadiTransmitMode::Invalid);
}

TEST(MadiFormatTest, DerivationTable)
{
    struct Case
    {
        Fields fields;
        MadiTransmitMode mode;
    };
    // At 57 signals and 48k, SMUX makes no difference: the result is Pilotra, or Passthrough with
    // pass-through on. 32 signals at 96k lose their mode when SMUX is on, and 56 signals have
    // none. Auto overrides count and rate: 57 at 96k is Invalid without it and Auto with it.
    const Case cases[] = {
        {{false, 57, R48, true, false}, MadiTransmitMode::Pilotra},
        {{false, 57, R48, false, false}, MadiTransmitMode::Pilotra},
        {{false, 57, R96, false, false}, MadiTransmitMode::Invalid},
        {{false, 57, R48, false, true}, MadiTransmitMode::Passthrough},
        {{false, 57, R48, true, true}, MadiTransmitMode::Passthrough},
        {{false, 57, R96, true, true}, MadiTransmitMode::Passthrough96kSmux},
        {{false, 64, R48, true, false}, MadiTransmitMode::Madi96kSmux},
        {{false, 64, R48, false, true}, MadiTransmitMode::Invalid},
        {{false, 32, R96, false, false}, MadiTransmitMode::Madi96HighSpeed},
        {{false, 32, R96, true, false}, MadiTransmitMode::Invalid},
        {{false, 64, R96, false, false}, MadiTransmitMode::Invalid},
        {{false, 56, R48, false, false}, MadiTransmitMode::Invalid},
        {{true, 57, R96, false, false}, MadiTransmitMode::Auto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fields.count) + (c.fields.smux ? " smux" : "") + (c.fields.passThrough ? " pt" : ""));
        MadiFormat format;
        // Each row starts from the same valid fields. The modes passed through while the setters
        // run do not matter; the closing update derives from the final fields.
        format.configureMadiFormat(MadiTransmitMode::Madi48K, 0);
        format.setTransmitSampleRate(c.fields.rate);
        format.setSmuxEnabled(c.fields.smux);
        format.setPassThroughEnabled(c.fields.passThrough);
        format.setTransmitSignalCount(static_cast<std::uint8_t>(c.fields.count));
        format.setAutoMode(c.fields.autoMode);
        format.update();
        EXPECT_EQ(format.transmitMode(), c.mode);
    }
}

TEST(MadiFormatTest, ConfigureSetsTheFieldsOfEachMode)
{
    struct Case
    {
        MadiTransmitMode mode;
        Fields fields;
    };
    const Case cases[] = {
        {MadiTransmitMode::Auto, {true, 0, R48, false, false}},
        {MadiTransmitMode::Pilotra, {false, 57, R48, false, false}},
        {MadiTransmitMode::Madi48K, {false, 64, R48, false, false}},
        {MadiTransmitMode::Madi96kSmux, {false, 64, R48, true, false}},
        {MadiTransmitMode::Madi96HighSpeed, {false, 32, R96, false, false}},
        {MadiTransmitMode::AutoSmux, {true, 0, R48, true, false}},
        {MadiTransmitMode::Passthrough, {false, 57, R48, false, true}},
        {MadiTransmitMode::Passthrough96kSmux, {false, 57, R48, true, true}},
        {MadiTransmitMode::Invalid, {true, 0, R48, false, false}},
        {static_cast<MadiTransmitMode>(12), {true, 0, R48, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MadiFormat format;
        // Starting from 32 signals at 96k makes leftovers visible: each row except Madi96HighSpeed
        // itself must replace both values.
        format.configureMadiFormat(MadiTransmitMode::Madi96HighSpeed, 0);
        format.configureMadiFormat(c.mode, 48000);
        // The mode is kept as given, even 12, whose fields are those of Auto, as for Invalid.
        // Passthrough96kSmux also keeps its name, although its 48k fields would derive to
        // Passthrough.
        EXPECT_EQ(format.transmitMode(), c.mode);
        expectFields(format, c.fields);
    }
}

TEST(MadiFormatTest, ConfiguredModeStaysUntilAFieldChanges)
{
    MadiFormat format;
    format.configureMadiFormat(MadiTransmitMode::Passthrough96kSmux, 0);
    EXPECT_EQ(static_cast<int>(format.transmitMode()), 7);
    // The fields are 57 signals, 48k, SMUX and pass-through, which derive to Passthrough, so a
    // needless update would show as a changed mode.
    format.setSmuxEnabled(true);
    format.setTransmitSignalCount(57);
    EXPECT_EQ(format.transmitMode(), MadiTransmitMode::Passthrough96kSmux) << "equal values run no update";
    format.setAutoMode(false);
    EXPECT_EQ(format.transmitMode(), MadiTransmitMode::Passthrough96kSmux);

    // Going to 56 and back restores the field but runs the derivation, and the configured mode is
    // lost.
    format.setTransmitSignalCount(56);
    format.setTransmitSignalCount(57);
    EXPECT_EQ(format.transmitMode(), MadiTransmitMode::Passthrough);

    MadiFormat fast;
    fast.configureMadiFormat(MadiTransmitMode::Passthrough96kSmux, 0);
    // At 96k the same fields derive to the mode already configured, so this change keeps it.
    fast.setTransmitSampleRate(R96);
    EXPECT_EQ(fast.transmitMode(), MadiTransmitMode::Passthrough96kSmux);
}

TEST(MadiFormatTest, PilotraSmuxFollowsTheConsoleRate)
{
    MadiFormat unknown;
    // While the console rate is unknown, the second argument decides SMUX: 96000 turns it on and
    // 50000 turns it off.
    unknown.configureMadiFormat(MadiTransmitMode::Pilotra, 96000);
    EXPECT_TRUE(unknown.smuxEnabled());
    EXPECT_FALSE(unknown.validFormatForRack()) << "SMUX without a 96 kHz console";
    unknown.configureMadiFormat(MadiTransmitMode::Pilotra, 50000);
    EXPECT_FALSE(unknown.smuxEnabled());

    MadiFormat at48;
    at48.setConsoleSampleRate(ConsoleSampleRate::Rate48k, 0);
    // A known console rate wins over the argument, so SMUX stays off despite the 96000.
    at48.configureMadiFormat(MadiTransmitMode::Pilotra, 96000);
    EXPECT_FALSE(at48.smuxEnabled());
    EXPECT_TRUE(at48.validFormatForRack());

    EXPECT_FALSE(at48.setConsoleSampleRate(ConsoleSampleRate::Rate48k, 96000)) << "the stored rate";
    EXPECT_TRUE(at48.setConsoleSampleRate(ConsoleSampleRate::Rate96k, 0));
    EXPECT_TRUE(at48.smuxEnabled());
    EXPECT_EQ(at48.transmitMode(), MadiTransmitMode::Pilotra);
    EXPECT_TRUE(at48.validFormatForRack());

    MadiFormat madi;
    madi.setConsoleSampleRate(ConsoleSampleRate::Rate48k, 0);
    madi.configureMadiFormat(MadiTransmitMode::Madi48K, 0);
    // The result tells whether SMUX changed, not whether the rate was stored. Outside Pilotra the
    // rate is stored and SMUX is left alone, which leaves a 96k console with a format that does
    // not suit the rack.
    EXPECT_FALSE(madi.setConsoleSampleRate(ConsoleSampleRate::Rate96k, 0));
    EXPECT_EQ(madi.consoleSampleRate(), ConsoleSampleRate::Rate96k);
    EXPECT_FALSE(madi.smuxEnabled());
    EXPECT_FALSE(madi.validFormatForRack());
}

TEST(MadiFormatTest, ConsoleRateChangesInPilotraReportOnlyASmuxChange)
{
    MadiFormat format;
    format.setConsoleSampleRate(ConsoleSampleRate::Rate96k, 0);
    format.configureMadiFormat(MadiTransmitMode::Pilotra, 0);
    EXPECT_TRUE(format.smuxEnabled());
    // Over these three calls SMUX goes from on to off, stays off, and comes on again, hence true,
    // false, true. The mode and the 48k transmit rate do not move.
    EXPECT_TRUE(format.setConsoleSampleRate(ConsoleSampleRate::Rate48k, 96000));
    EXPECT_FALSE(format.smuxEnabled());
    EXPECT_FALSE(format.setConsoleSampleRate(ConsoleSampleRate::Unknown, 40000)) << "SMUX stays off";
    EXPECT_TRUE(format.setConsoleSampleRate(ConsoleSampleRate::Rate96k, 40000));
    EXPECT_EQ(format.transmitMode(), MadiTransmitMode::Pilotra);
    EXPECT_EQ(format.transmitSampleRate(), R48);
}

TEST(MadiFormatTest, CopiesRebuildFromModeAndConsoleRateWithTheirOwnCallbacks)
{
    MadiFormat source;
    source.setConsoleSampleRate(ConsoleSampleRate::Rate96k, 0);
    source.configureMadiFormat(MadiTransmitMode::Pilotra, 0);

    MadiFormat copy(source);
    EXPECT_EQ(copy.transmitMode(), MadiTransmitMode::Pilotra);
    EXPECT_EQ(copy.consoleSampleRate(), ConsoleSampleRate::Rate96k);
    EXPECT_TRUE(copy.smuxEnabled());

    // The copy has SMUX on at 48k, so 64 signals give Madi96kSmux. Were its setters still tied to
    // source, the copy would stay at Pilotra and source would change.
    copy.setTransmitSignalCount(64);
    EXPECT_EQ(copy.transmitMode(), MadiTransmitMode::Madi96kSmux);
    EXPECT_EQ(source.transmitMode(), MadiTransmitMode::Pilotra) << "the copy's setter re-derived the copy";

    MadiFormat assigned;
    assigned = source;
    // Source has SMUX on and moves to AutoSmux, while the assigned format keeps Pilotra and later
    // derives Passthrough from its own 57 signals.
    source.setAutoMode(true);
    EXPECT_EQ(assigned.transmitMode(), MadiTransmitMode::Pilotra);
    assigned.setPassThroughEnabled(true);
    EXPECT_EQ(assigned.transmitMode(), MadiTransmitMode::Passthrough);
    EXPECT_EQ(source.transmitMode(), MadiTransmitMode::AutoSmux);
}

TEST(MadiPortDataTest, ReportsOfTheCardAndCopies)
{
    MadiPortData port(MadiPort::PortB);
    EXPECT_EQ(port.port(), MadiPort::PortB);
    EXPECT_EQ(port.transmitMode(), MadiTransmitMode::Invalid);
    EXPECT_EQ(port.deviceType(), MadiDevice::NoDevice);

    // SMUX and pass-through are still off here, so 32 signals at 96k give high speed, and 57 at
    // 48k give Pilotra below.
    port.setTransmitMode(false, 32, R96);
    EXPECT_EQ(port.transmitMode(), MadiTransmitMode::Madi96HighSpeed);
    port.setTransmitMode(false, 57, R48);
    EXPECT_EQ(port.transmitMode(), MadiTransmitMode::Pilotra);
    port.setPassThroughEnabled(true);
    EXPECT_EQ(port.transmitMode(), MadiTransmitMode::Passthrough);

    port.configureMadiFormat(MadiTransmitMode::Passthrough96kSmux, 0);
    // An update here would see the 48k rate and fall back to Passthrough.
    port.setSmuxEnabled(true);
    port.setPassThroughEnabled(true);
    EXPECT_EQ(port.transmitMode(), MadiTransmitMode::Passthrough96kSmux) << "unchanged values are not forwarded";

    port.setReceiveSignalCount(48);
    port.setReceiveInHighSpeedMode(true);
    port.setDeviceType(MadiDevice::Rack);
    port.setDeviceTypeSetCount(3);
    port.setConsoleSampleRate(ConsoleSampleRate::Rate48k, 0);
    port.configureMadiFormat(MadiTransmitMode::Madi48K, 0);

    MadiPortData copy(port);
    EXPECT_EQ(copy.port(), MadiPort::PortB);
    EXPECT_EQ(copy.receiveSignalCount(), 48);
    EXPECT_TRUE(copy.receiveInHighSpeedMode());
    EXPECT_EQ(copy.deviceType(), MadiDevice::Rack);
    EXPECT_EQ(copy.deviceTypeSetCount(), 3);
    EXPECT_EQ(copy.transmitMadiFormat().consoleSampleRate(), ConsoleSampleRate::Rate48k);
    EXPECT_EQ(copy.transmitMode(), MadiTransmitMode::Madi48K);

    // SMUX turns 64 signals at 48k into Madi96kSmux in the copy alone; the port keeps its own
    // format.
    copy.setSmuxEnabled(true);
    EXPECT_EQ(copy.transmitMode(), MadiTransmitMode::Madi96kSmux);
    EXPECT_EQ(port.transmitMode(), MadiTransmitMode::Madi48K);
    EXPECT_FALSE(port.setConsoleSampleRate(ConsoleSampleRate::Rate96k, 0)) << "not in Pilotra mode";
}
