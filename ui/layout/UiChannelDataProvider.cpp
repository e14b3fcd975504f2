/*
 * Gives a strip's layout record its bank and its position in that bank. The mode set last decides
 * how setValues does it: by marking the record unplaced, or by looking up the strip's type and
 * number in the table of the console model. The model is read anew on each lookup, so a change of
 * model affects the records filled afterwards and not the earlier ones.
 */
#include "ui/layout/UiChannelDataProvider.h"

#include "database/session/IUiChannelData.h"
#include "ui/settings/IConsoleSettings.h"

#include <cstddef>

namespace UserInterface {

namespace {

using KestruneCore::ChannelType;

// Lies outside the tables' banks and positions, which start at 0.
constexpr int Unplaced = -1;

// A run of channel numbers of one kind that the default layout puts side by side in one
// bank: channel `first` at `firstPosition`, each further number one position on. A step of
// 0 puts every number of the run at the same position.
struct DefaultPlacement
{
    ChannelType type;
    int first;
    // Inclusive, like `first`: a run from 1 to 10 holds ten channels.
    int last;
    int bank;
    int firstPosition;
    int step;
};

// Together these span 0 to 65535, so a master matches with whatever number it has in that range.
constexpr int AnyNumberFirst = 0;
constexpr int AnyNumberLast = 0xFFFF;

// Two screens: banks pair up as 0-1, 2-3, ..., 10-11. Bank 10 stays empty.
constexpr DefaultPlacement M40Layout[] = {
    {ChannelType::Input, 1, 10, 0, 0, 1},
    {ChannelType::Input, 11, 20, 1, 0, 1},
    {ChannelType::Input, 21, 30, 2, 0, 1},
    {ChannelType::Input, 31, 40, 3, 0, 1},
    {ChannelType::Input, 41, 50, 4, 0, 1},
    {ChannelType::Input, 51, 60, 5, 0, 1},
    {ChannelType::Matrix, 1, 8, 6, 0, 1},
    {ChannelType::Solo, 1, 2, 6, 8, 1},
    {ChannelType::Bus, 1, 10, 7, 0, 1},
    {ChannelType::ControlGroup, 0, 9, 8, 0, 1},
    {ChannelType::Bus, 11, 20, 9, 0, 1},
    {ChannelType::Bus, 21, 24, 11, 0, 1},
    {ChannelType::Master, AnyNumberFirst, AnyNumberLast, 11, 9, 0},
};

// Three screens: banks group as 0-2, 3-5, 6-8, 9-11. Bank 9 stays empty.
constexpr DefaultPlacement M60Layout[] = {
    {ChannelType::Input, 1, 10, 0, 0, 1},
    {ChannelType::Input, 11, 20, 1, 0, 1},
    {ChannelType::ControlGroup, 0, 9, 2, 0, 1},
    {ChannelType::Input, 21, 30, 3, 0, 1},
    {ChannelType::Input, 31, 40, 4, 0, 1},
    {ChannelType::Bus, 1, 10, 5, 0, 1},
    {ChannelType::Input, 41, 50, 6, 0, 1},
    {ChannelType::Input, 51, 60, 7, 0, 1},
    {ChannelType::Bus, 11, 20, 8, 0, 1},
    {ChannelType::Matrix, 1, 8, 10, 0, 1},
    {ChannelType::Solo, 1, 2, 10, 8, 1},
    {ChannelType::Bus, 21, 24, 11, 0, 1},
    {ChannelType::Master, AnyNumberFirst, AnyNumberLast, 11, 4, 0},
};

// Returns the first run that holds the number, so of two overlapping runs the earlier would win.
// Size is deduced from the array, so a table can grow without a change here. The result points
// into a table of static lifetime and stays valid.
template <std::size_t Size>
const DefaultPlacement* findPlacement(const DefaultPlacement (&layout)[Size], ChannelType type, int number)
{
    for (const DefaultPlacement& placement : layout) {
        if (placement.type == type && number >= placement.first && number <= placement.last)
            return &placement;
    }
    return nullptr;
}

} // namespace

// The settings are kept as a plain pointer and read during later setValues calls, so they must
// outlive this object.
UiChannelDataProvider::UiChannelDataProvider(Kestrune::UI::IConsoleSettings* settings)
    : m_settings(settings)
{
}

void UiChannelDataProvider::setChannelDataMode(KestruneDatabase::ChannelDataProvideMode mode)
{
    m_mode = mode;
}

void UiChannelDataProvider::setValues(KestruneDatabase::IUiChannelData* data)
{
    if (!data)
        return;
    // Only this path writes the pinned index; the default layout below leaves it as it was.
    if (m_mode == KestruneDatabase::ChannelDataProvideMode::ProvideUnassigned) {
        data->setAssignedBankNumber(Unplaced);
        data->setIndexInBank(Unplaced);
        data->setPinnedIndex(Unplaced);
        return;
    }
    const ChannelType type = data->channelType();
    const int number = data->channelNumber();
    const DefaultPlacement* placement = nullptr;
    switch (m_settings->consoleType()) {
    case Kestrune::UI::IConsoleSettings::QuorvelM40:
        placement = findPlacement(M40Layout, type, number);
        break;
    case Kestrune::UI::IConsoleSettings::QuorvelM60:
        placement = findPlacement(M60Layout, type, number);
        break;
    }
    // Reached for a strip outside all runs, and also for a console model without a table.
    if (!placement)
        return;
    data->setAssignedBankNumber(placement->bank);
    // Input 25 on the M40 falls in the run 21 to 30 of bank 2, so its position is 0 + 1 * (25 -
    // 21) = 4. Solo 2 gets 8 + 1 * (2 - 1) = 9, after the eight matrices at 0 to 7.
    data->setIndexInBank(placement->firstPosition + placement->step * (number - placement->first));
}

} // namespace UserInterface
