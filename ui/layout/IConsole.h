#pragma once

namespace UserInterface {
class ChannelBank;
class ConsoleBanks;
} // namespace UserInterface

namespace Kestrune::UI {

// What the layout controller reads of the interface console: the bank list and the master
// bank, which is never a member of the list.
class IConsole
{
public:
    virtual ~IConsole() = default;

    virtual UserInterface::ConsoleBanks* banks() const = 0;
    // Null when no bank is the master bank.
    virtual UserInterface::ChannelBank* masterBank() const = 0;
};

} // namespace Kestrune::UI
