/*
 * Declares the settings variant whose console model can change while the program runs. The model
 * and the screen count derived from it therefore carry change signals, while its other properties
 * are constant.
 */
#pragma once

#include "ui/settings/ConsoleSettingsBase.h"

namespace Kestrune::UI {

// The settings of the desktop program: the user chooses the console model the layout is
// drawn for, and the choice is kept for the next start.
class DesktopSettings : public ConsoleSettingsBase
{
    Q_OBJECT
    Q_PROPERTY(unsigned short numberOfScreens READ numberOfScreens NOTIFY numberOfScreensChanged)
    Q_PROPERTY(unsigned short minBankCount READ minBankCount CONSTANT)
    Q_PROPERTY(ConsoleType consoleType READ consoleType NOTIFY consoleTypeChanged)
    Q_PROPERTY(unsigned short minScreenHeight READ minScreenHeight CONSTANT)
    Q_PROPERTY(unsigned short maxScreenHeight READ maxScreenHeight CONSTANT)
    Q_PROPERTY(unsigned short contentHeightAdjust READ contentHeightAdjust CONSTANT)

public:
    // One value for both models, which lets minBankCount stay constant when the model changes.
    static constexpr unsigned short MinBankCount = 3;
    static constexpr unsigned short MinScreenHeight = 700;
    static constexpr unsigned short MaxScreenHeight = 1200;
    static constexpr unsigned short ContentHeightAdjust = 20;

    static const char* const ApplicationName;
    // Renaming this key would orphan the stored choice, and the next start would fall back to the
    // M40.
    static const char* const ConsoleModeKey;

    DesktopSettings(std::shared_ptr<Kestrune::Core::IConsoleSettings> coreSettings, QObject* parent);

    unsigned short minBankCount() const override;
    ConsoleType consoleType() const override;

    // The consoleType property has no writer, so the scene changes the model by calling this.
    Q_INVOKABLE void setConsoleType(ConsoleType console_type);
    unsigned short minScreenHeight() const;
    unsigned short maxScreenHeight() const;
    unsigned short contentHeightAdjust() const;

signals:
    // Sent just before consoleTypeChanged, and only when the model really changes.
    void numberOfScreensChanged();
    void consoleTypeChanged();

private:
    ConsoleType m_consoleType = QuorvelM40;
};

} // namespace Kestrune::UI
