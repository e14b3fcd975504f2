#pragma once

#include "ui/layout/IChannelBankFactory.h"

namespace Kestrune::UI {
class IConsoleSettings;
}

namespace UserInterface {

// Banks as wide as the interface settings' channels per bank.
class ChannelBankFactory : public IChannelBankFactory
{
public:
    explicit ChannelBankFactory(Kestrune::UI::IConsoleSettings* settings);

    ChannelBank* createChannelBank(const std::weak_ptr<KestruneDatabase::IBankData>& record,
                                   QObject* parent) override;

private:
    Kestrune::UI::IConsoleSettings* m_settings;
};

} // namespace UserInterface
