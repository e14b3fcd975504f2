#pragma once

#include "ui/layout/ILayoutController.h"
#include "ui/scene/enums/KestruneTypes.h"

#include <cstdint>

namespace Kestrune::UI {

class IConsole;
class IConsoleSettings;
class UiSharedViewState;

// The plug-in channel kind of a strip type; 0 (no channel) for a type plug-ins do not know.
std::int32_t convertToPluginType(KestruneTypes::StripType type);

// Answers the layout questions of UI plug-ins from the interface console, its settings and the
// shared view state. None of the three is owned.
class LayoutController : public ILayoutController
{
public:
    LayoutController(IConsoleSettings* settings, IConsole* console, UiSharedViewState* viewState);

    quint16 numberOfScreens() const override;
    quint16 numberOfBanks() const override;
    quint16 channelsPerBank() const override;
    quint16 masterBankId() const override;
    LayoutChannelReference channel(quint16 bankIndex, quint16 position) const override;
    quint16 selectedSnapshot() const override;
    void setSelectedSnapshot(quint16 snapshot) override;

    static constexpr quint16 NoMasterBank = 65535;

private:
    IConsoleSettings* m_settings;
    IConsole* m_console;
    UiSharedViewState* m_viewState;
};

} // namespace Kestrune::UI
