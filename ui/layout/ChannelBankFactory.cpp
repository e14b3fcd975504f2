/*
 * Builds each bank with the width the settings report at that moment; the size is fixed in the
 * bank, so a later change affects only banks made afterwards.
 */
#include "ui/layout/ChannelBankFactory.h"

#include "ui/layout/ChannelBank.h"
#include "ui/settings/IConsoleSettings.h"

namespace UserInterface {

ChannelBankFactory::ChannelBankFactory(Kestrune::UI::IConsoleSettings* settings)
    : m_settings(settings)
{
}

ChannelBank* ChannelBankFactory::createChannelBank(const std::weak_ptr<KestruneDatabase::IBankData>& record,
                                                   QObject* parent)
{
    return new ChannelBank(record, m_settings->channelsPerBank(), parent);
}

} // namespace UserInterface
