/*
 * Maps the model number reported by the core to the layout's model and its smallest bank count,
 * asking the core on each call.
 */
#include "ui/settings/ConsoleSettings.h"

namespace {

// The core's code of the larger model.
constexpr int LargerModel = 1;

} // namespace

const char* const ConsoleSettings::ApplicationName = "ConsoleSettings";

ConsoleSettings::ConsoleSettings(std::shared_ptr<Kestrune::Core::IConsoleSettings> coreSettings, QObject* parent)
    : ConsoleSettingsBase(std::move(coreSettings), QString::fromLatin1(ApplicationName), parent)
{
}

unsigned short ConsoleSettings::minBankCount() const
{
    // Code 1 gives 3 banks; any other code, even an unknown one, counts as the smaller model and
    // gives 2.
    return coreConsoleType() == LargerModel ? MinBankCountOfTheLargerModel : MinBankCountOfTheSmallerModel;
}

Kestrune::UI::IConsoleSettings::ConsoleType ConsoleSettings::consoleType() const
{
    return coreConsoleType() == LargerModel ? QuorvelM60 : QuorvelM40;
}
