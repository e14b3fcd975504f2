#pragma once

#include "database/session/IUiChannelDataProvider.h"

namespace Kestrune::UI {
class IConsoleSettings;
}

namespace UserInterface {

// Fills the layout record of a strip that the session has no record for: with the default
// layout of the console model while the session has no stored layout, else unassigned.
class UiChannelDataProvider : public KestruneDatabase::IUiChannelDataProvider
{
public:
    explicit UiChannelDataProvider(Kestrune::UI::IConsoleSettings* settings);

    void setChannelDataMode(KestruneDatabase::ChannelDataProvideMode mode) override;
    // A strip the default layout has no place for keeps the record as it is (unplaced).
    void setValues(KestruneDatabase::IUiChannelData* data) override;

private:
    Kestrune::UI::IConsoleSettings* m_settings;
    KestruneDatabase::ChannelDataProvideMode m_mode = KestruneDatabase::ChannelDataProvideMode::ProvideDefaults;
};

} // namespace UserInterface
