/*
 * Keeps the user's choice of console model: the constructor loads it, consoleType hands it to the
 * base class, and setConsoleType changes it. The model reported by the core plays no part here.
 */
#include "ui/settings/DesktopSettings.h"

namespace Kestrune::UI {

const char* const DesktopSettings::ApplicationName = "DesktopSettings";
const char* const DesktopSettings::ConsoleModeKey = "console_mode";

DesktopSettings::DesktopSettings(std::shared_ptr<Kestrune::Core::IConsoleSettings> coreSettings, QObject* parent)
    : ConsoleSettingsBase(std::move(coreSettings), QString::fromLatin1(ApplicationName), parent)
{
    // The base class is complete by now, so its store is open. An unset key reads as the member's
    // initial value, which makes a first start an M40.
    accessSettings([this](QSettings& settings) {
        m_consoleType = storedEnum(settings.value(ConsoleModeKey, static_cast<int>(m_consoleType)), QuorvelM40,
                                   ConsoleModeKey);
    });
}

unsigned short DesktopSettings::minBankCount() const
{
    return MinBankCount;
}

IConsoleSettings::ConsoleType DesktopSettings::consoleType() const
{
    return m_consoleType;
}

void DesktopSettings::setConsoleType(ConsoleType console_type)
{
    if (console_type == m_consoleType)
        return;
    m_consoleType = console_type;
    // Unlike the fader mode, the model needs no immediate flush: the store writes it on its
    // own schedule.
    accessSettings(
        [console_type](QSettings& settings) { settings.setValue(ConsoleModeKey, static_cast<int>(console_type)); });
    // The screen count follows from the model: going from M40 to M60 turns 2 into 3. Both signals
    // come after the member is set, so listeners read the new values.
    emit numberOfScreensChanged();
    emit consoleTypeChanged();
}

unsigned short DesktopSettings::minScreenHeight() const
{
    return MinScreenHeight;
}

unsigned short DesktopSettings::maxScreenHeight() const
{
    return MaxScreenHeight;
}

unsigned short DesktopSettings::contentHeightAdjust() const
{
    return ContentHeightAdjust;
}

} // namespace Kestrune::UI
