/*
 * Answers plug-in calls with plain numbers read afresh from the settings, the console and the view
 * state; nothing is cached here. A channel lookup goes from the bank to the strip at the position
 * and then to its plug-in kind, and a miss at any step gives an empty reference.
 */
#include "ui/layout/LayoutController.h"

#include "ui/layout/ChannelBank.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/layout/IConsole.h"
#include "ui/layout/UiSharedViewState.h"
#include "ui/settings/IConsoleSettings.h"
#include "ui/strip/Channel.h"

namespace Kestrune::UI {

std::int32_t convertToPluginType(KestruneTypes::StripType type)
{
    switch (type) {
    case KestruneTypes::StripTypeInput:
        return 1;
    case KestruneTypes::StripTypeAux:
        return 2;
    case KestruneTypes::StripTypeGroup:
        return 3;
    case KestruneTypes::StripTypeControlGroup:
        return 4;
    case KestruneTypes::StripTypeMaster:
        return 5;
    case KestruneTypes::StripTypeMatrix:
        return 6;
    case KestruneTypes::StripTypeSolo:
        return 7;
    default:
        // The channel lookup treats 0 as no channel, so a strip type added without a case here
        // looks like an empty place to plug-ins.
        return 0;
    }
}

LayoutController::LayoutController(IConsoleSettings* settings, IConsole* console, UiSharedViewState* viewState)
    : m_settings(settings)
    , m_console(console)
    , m_viewState(viewState)
{
}

quint16 LayoutController::numberOfScreens() const
{
    return m_settings->numberOfScreens();
}

quint16 LayoutController::numberOfBanks() const
{
    const UserInterface::ConsoleBanks* banks = m_console->banks();
    return banks ? static_cast<quint16>(banks->count()) : 0;
}

quint16 LayoutController::channelsPerBank() const
{
    return m_settings->channelsPerBank();
}

quint16 LayoutController::masterBankId() const
{
    const UserInterface::ChannelBank* master = m_console->masterBank();
    return master ? master->bankIndex() : NoMasterBank;
}

LayoutChannelReference LayoutController::channel(quint16 bankIndex, quint16 position) const
{
    const UserInterface::ChannelBank* bank = m_console->masterBank();
    // The master bank is checked first because the list does not contain it; it also wins when a
    // listed bank has the same index.
    if (!bank || bank->bankIndex() != bankIndex) {
        const UserInterface::ConsoleBanks* banks = m_console->banks();
        bank = banks ? banks->bankWithIndex(bankIndex) : nullptr;
    }
    const UserInterface::Channel* strip = bank ? bank->channelAt(position) : nullptr;
    if (!strip)
        return {};
    const std::int32_t kind = convertToPluginType(strip->type());
    // Leaves the number at 0 too, so a reference carries a number only together with a known kind.
    if (kind == 0)
        return {};
    return {kind, strip->channelNumber()};
}

quint16 LayoutController::selectedSnapshot() const
{
    // The cast turns -1 into 65535.
    return static_cast<quint16>(m_viewState->selectedSnapshot());
}

void LayoutController::setSelectedSnapshot(quint16 snapshot)
{
    m_viewState->setSelectedSnapshot(snapshot);
}

} // namespace Kestrune::UI
