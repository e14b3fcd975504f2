#pragma once

#include "ui/settings/ConsoleSettingsBase.h"

// The settings of the program on the console itself: the model is the one the console
// reports, so the layout cannot be switched.
class ConsoleSettings : public Kestrune::UI::ConsoleSettingsBase
{
    Q_OBJECT
    Q_PROPERTY(unsigned short numberOfScreens READ numberOfScreens CONSTANT)
    Q_PROPERTY(unsigned short minBankCount READ minBankCount CONSTANT)
    Q_PROPERTY(ConsoleType consoleType READ consoleType CONSTANT)

public:
    static constexpr unsigned short MinBankCountOfTheLargerModel = 3;
    static constexpr unsigned short MinBankCountOfTheSmallerModel = 2;

    static const char* const ApplicationName;

    ConsoleSettings(std::shared_ptr<Kestrune::Core::IConsoleSettings> coreSettings, QObject* parent);

    unsigned short minBankCount() const override;
    ConsoleType consoleType() const override;
};
