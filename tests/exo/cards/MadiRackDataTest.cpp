/*
 * Checks the texts of the MADI enums and the storage of one rack's data. Texts are looked up by
 * numeric value, including values past the last named one. The rack data accepts indexes outside
 * its tables: such writes are dropped, and such reads give zero or None.
 */
#include "exo/cards/MadiPortMode.h"
#include "exo/cards/MadiRackData.h"
#include "exo/cards/MadiTransmitMode.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;

TEST(MadiTextsTest, ModeRackAndRackCardTexts)
{
    // The array index is the enum value, so an enumerator inserted in the middle shifts the texts
    // after it. Values 8 (Invalid) and 9 both read Unknown.
    const char* modes[] = {"Auto",        "Pilotra",     "Madi48K",
                           "Madi96kSmux", "Madi96HighSpeed", "Auto Smux",
                           "Passthrough", "Passthrough 96k Smux", "Unknown", "Unknown"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ToString(static_cast<MadiTransmitMode>(i)), modes[i]) << i;

    // Spaces and capitals vary between these names and are compared exactly, so a tidied text
    // fails here.
    const char* racks[] = {"None", "StageboxK6", "Stagebox K3", "Stagebox K1", "StageBox K4", "Stagebox K5",
                           "Stagebox K2", "Unknown"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ToString(static_cast<MadiRack>(i)), racks[i]) << i;

    const char* cards[] = {"None", "AnalogOut", "AnalogIn",   "AesOut", "AesIn", "Tdif",  "Adat",
                           "Aes",  "Anet",      "EtherSound", "Aes42",  "HdSdi", "Dante", "Unknown"};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(ToString(static_cast<MadiRackCard>(i)), cards[i]) << i;

    EXPECT_EQ(ToString(MadiPortMode::Redundant), "Redundant");
    // Value 5 reads as Dual, not as Unknown like the enums above.
    EXPECT_EQ(ToString(static_cast<MadiPortMode>(5)), "Dual");
}

TEST(MadiRackDataTest, StartsEmptyButForItsId)
{
    const MadiRackData rack(1);
    EXPECT_EQ(rack.rackId(), 1);
    EXPECT_EQ(rack.rackType(), MadiRack::None);
    EXPECT_EQ(rack.rackCodeDate(), 0u);
    EXPECT_EQ(rack.rackPsuVoltage(MadiRackPsu::PsuB, MadiRackPsuVoltage::Rail15V), 0.0f);
    EXPECT_EQ(rack.rackCard(13), MadiRackCard::None);
}

TEST(MadiRackDataTest, StoresWhatFitsAndReadsZeroForTheRest)
{
    MadiRackData rack(0);
    rack.setRackType(MadiRack::StageboxK4);
    rack.setRackCodeDate(0x12, 0x34, 2021);
    // The three parts are packed into one word, the first lowest: 0x12, 0x34 and 2021 (0x7E5) give
    // 0x07E53412.
    EXPECT_EQ(rack.rackCodeDate(), 0x12u | 0x34u << 8 | 2021u << 16);

    const MadiRackPsuVoltage rails[] = {MadiRackPsuVoltage::Rail5V, MadiRackPsuVoltage::Rail7V,
                                        MadiRackPsuVoltage::RailMinus15V, MadiRackPsuVoltage::Rail15V};
    // Each cell gets its own number, 1 to 4 for the first supply and 11 to 14 for the second.
    // Reading starts only after all writes, so a value stored in the wrong cell shows.
    for (int supply = 0; supply < 2; ++supply)
        for (int r = 0; r < 4; ++r)
            rack.setRackPsuVoltage(static_cast<MadiRackPsu>(supply), rails[r], float(supply * 10 + r + 1));
    for (int supply = 0; supply < 2; ++supply)
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(rack.rackPsuVoltage(static_cast<MadiRackPsu>(supply), rails[r]), float(supply * 10 + r + 1));

    // Supply 2 and rail 4 lie just past the ends. The 9 is none of the stored numbers, so it
    // cannot be mistaken for one if it lands in a cell.
    rack.setRackPsuVoltage(static_cast<MadiRackPsu>(2), MadiRackPsuVoltage::Rail5V, 9.0f);
    rack.setRackPsuVoltage(MadiRackPsu::PsuA, static_cast<MadiRackPsuVoltage>(4), 9.0f);
    EXPECT_EQ(rack.rackPsuVoltage(static_cast<MadiRackPsu>(2), MadiRackPsuVoltage::Rail5V), 0.0f);
    EXPECT_EQ(rack.rackPsuVoltage(MadiRackPsu::PsuA, static_cast<MadiRackPsuVoltage>(4)), 0.0f);
    EXPECT_EQ(rack.rackPsuVoltage(MadiRackPsu::PsuA, MadiRackPsuVoltage::Rail5V), 1.0f);

    rack.setRackCard(0, MadiRackCard::AnalogIn);
    rack.setRackCard(13, MadiRackCard::Dante);
    // Slots run from 0 to 13, so this write is dropped and slot 14 reads None.
    rack.setRackCard(14, MadiRackCard::Aes);
    EXPECT_EQ(rack.rackCard(0), MadiRackCard::AnalogIn);
    EXPECT_EQ(rack.rackCard(13), MadiRackCard::Dante);
    EXPECT_EQ(rack.rackCard(14), MadiRackCard::None);

    // Reset clears the date, voltages and cards but keeps the rack type; a caller that wants the
    // type gone must set it.
    rack.reset();
    EXPECT_EQ(rack.rackId(), 0);
    EXPECT_EQ(rack.rackType(), MadiRack::StageboxK4);
    EXPECT_EQ(rack.rackCodeDate(), 0u);
    EXPECT_EQ(rack.rackPsuVoltage(MadiRackPsu::PsuB, MadiRackPsuVoltage::Rail7V), 0.0f);
    EXPECT_EQ(rack.rackCard(13), MadiRackCard::None);
}
