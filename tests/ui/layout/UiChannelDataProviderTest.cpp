/*
 * Checks which bank, position and pinned place the provider writes into a strip's record. The
 * first test runs a table of console models, channel types and numbers through one provider; the
 * second switches the provider's mode and lets it overwrite the same record.
 */
#include "tests/support/MemoryUiChannelData.h"
#include "tests/support/ui/FakeConsoleSettings.h"
#include "ui/layout/UiChannelDataProvider.h"

#include <gtest/gtest.h>

using KestruneCore::ChannelType;
using KestruneDatabase::ChannelDataProvideMode;
using Kestrune::UI::IConsoleSettings;

namespace {

// The first three fields choose the strip, the last two are the place expected for it; -1 in both
// means unplaced.
struct ProvidedCase
{
    IConsoleSettings::ConsoleType console;
    ChannelType type;
    int number;
    int bank;
    int position;
};

// The edges of the default layouts (the assigner's tests show the layouts whole); a strip
// the layout has no place for keeps its new record unplaced.
TEST(UiChannelDataProviderTest, DefaultsPlaceEachStripAsTheConsoleModelsLayoutDoes)
{
    // On the M40, input 10 ends bank 0 and input 11 opens bank 1, as (11 - 1) / 10 is 1 with rest
    // 0. On the M60 that sum does not hold throughout: input 40 ends bank 4, but 41 opens bank 6,
    // since bank 5 holds buses.
    const ProvidedCase cases[] = {
        {IConsoleSettings::QuorvelM40, ChannelType::Input, 10, 0, 9},
        {IConsoleSettings::QuorvelM40, ChannelType::Input, 11, 1, 0},
        {IConsoleSettings::QuorvelM40, ChannelType::Bus, 21, 11, 0},
        {IConsoleSettings::QuorvelM40, ChannelType::Master, 0, 11, 9},
        {IConsoleSettings::QuorvelM40, ChannelType::Master, 1000, 11, 9},
        {IConsoleSettings::QuorvelM40, ChannelType::Solo, 1, 6, 8},
        {IConsoleSettings::QuorvelM60, ChannelType::Input, 40, 4, 9},
        {IConsoleSettings::QuorvelM60, ChannelType::Input, 41, 6, 0},
        {IConsoleSettings::QuorvelM60, ChannelType::Bus, 10, 5, 9},
        {IConsoleSettings::QuorvelM60, ChannelType::Bus, 20, 8, 9},
        {IConsoleSettings::QuorvelM60, ChannelType::ControlGroup, 0, 2, 0},
        {IConsoleSettings::QuorvelM60, ChannelType::Matrix, 1, 10, 0},
        {IConsoleSettings::QuorvelM60, ChannelType::Solo, 2, 10, 9},
        // Outside the tables.
        {IConsoleSettings::QuorvelM40, ChannelType::Input, 0, -1, -1},
        {IConsoleSettings::QuorvelM40, ChannelType::Input, 61, -1, -1},
        {IConsoleSettings::QuorvelM40, ChannelType::Bus, 25, -1, -1},
        {IConsoleSettings::QuorvelM40, ChannelType::ControlGroup, 10, -1, -1},
        {IConsoleSettings::QuorvelM60, ChannelType::Matrix, 9, -1, -1},
        {IConsoleSettings::QuorvelM60, ChannelType::Solo, 3, -1, -1},
        {IConsoleSettings::QuorvelM60, static_cast<ChannelType>(9), 1, -1, -1},
    };
    FakeConsoleSettings settings;
    UserInterface::UiChannelDataProvider provider(&settings);
    for (const ProvidedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "console " << c.console << " type " << static_cast<int>(c.type)
                                        << " number " << c.number);
        // Changed under a provider that already exists, so the model has to be read at each
        // setValues call.
        settings.type = c.console;
        MemoryUiChannelData record(static_cast<quint16>(c.number), c.type);
        provider.setValues(&record);
        EXPECT_EQ(record.bank, c.bank);
        EXPECT_EQ(record.index, c.position);
        // The defaults never pin a strip, even one that gets a bank.
        EXPECT_EQ(record.pinned, -1);
    }
}

TEST(UiChannelDataProviderTest, UnassignedModeClearsEveryPlaceAndDefaultsComeBackWithTheirMode)
{
    FakeConsoleSettings settings;
    UserInterface::UiChannelDataProvider provider(&settings);
    MemoryUiChannelData record(37, ChannelType::Input);
    // Starts from a filled record, so the -1 values below must have been written by the provider.
    record.bank = 2;
    record.index = 3;
    record.pinned = 4;

    provider.setChannelDataMode(ChannelDataProvideMode::ProvideUnassigned);
    provider.setValues(&record);
    EXPECT_EQ(record.bank, -1);
    EXPECT_EQ(record.index, -1);
    EXPECT_EQ(record.pinned, -1);

    provider.setChannelDataMode(ChannelDataProvideMode::ProvideDefaults);
    provider.setValues(&record);
    // Input 37 lands in bank 3 at position 6, because 36 / 10 is 3 with rest 6; the earlier bank 2
    // and position 3 are not restored.
    EXPECT_EQ(record.bank, 3);
    EXPECT_EQ(record.index, 6);
    // A null record must be accepted and ignored.
    provider.setValues(nullptr);
}

} // namespace
