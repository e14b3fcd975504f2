#pragma once

#include "ui/layout/ChannelBank.h"
#include "ui/layout/ChannelModel.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/layout/IConsole.h"
#include "ui/session/Session.h"
#include "ui/strip/Channel.h"
#include "ui/strip/SpectrumAnalyzer.h"

#include <QObject>

namespace KestruneCore {
class IConsole;
}

namespace Kestrune::UI {
class IConsoleSettings;
}

namespace UserInterface {

class PinnedChannelModel;

// The root of the interface model: the open session, the bank list and the master bank, the
// pinned, unassigned and control-group channels, the selected channel, the spilled control
// group and the two spectrum analysers. GUI thread only.
class Console : public QObject, public Kestrune::UI::IConsole
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::Session* session READ session CONSTANT)
    Q_PROPERTY(UserInterface::ConsoleBanks* banks READ banks CONSTANT)
    Q_PROPERTY(UserInterface::ChannelBank* masterBank READ masterBank WRITE setMasterBank NOTIFY masterBankChanged)
    Q_PROPERTY(UserInterface::ChannelModel* pinnedChannels READ pinnedChannels CONSTANT)
    Q_PROPERTY(UserInterface::ChannelModel* unusedChannels READ unusedChannels CONSTANT)
    Q_PROPERTY(UserInterface::ChannelModel* controlGroups READ controlGroups CONSTANT)
    Q_PROPERTY(UserInterface::Channel* currentSelection READ currentSelection NOTIFY currentSelectionChanged)
    Q_PROPERTY(UserInterface::SpectrumAnalyzer* spectrumAnalyzerLeft READ spectrumAnalyzerLeft CONSTANT)
    Q_PROPERTY(UserInterface::SpectrumAnalyzer* spectrumAnalyzerRight READ spectrumAnalyzerRight CONSTANT)
    Q_PROPERTY(UserInterface::ChannelModel* cgSpillModel READ cgSpillModel WRITE setCgSpillModel NOTIFY
                   cgSpillModelChanged)

public:
    Console(KestruneCore::IConsole* coreConsole, Session* session, ConsoleBanks* banks,
            SpectrumAnalyzer* spectrumAnalyzerLeft, SpectrumAnalyzer* spectrumAnalyzerRight,
            Kestrune::UI::IConsoleSettings* settings, QObject* parent = nullptr);

    Session* session() const;
    ConsoleBanks* banks() const override;
    ChannelBank* masterBank() const override;
    // The master bank leaves the bank list and takes the settings' master bank index; the one it
    // replaces goes back to the end of the list.
    void setMasterBank(ChannelBank* bank);
    ChannelModel* pinnedChannels() const;
    ChannelModel* unusedChannels() const;
    ChannelModel* controlGroups() const;
    Channel* currentSelection() const;
    SpectrumAnalyzer* spectrumAnalyzerLeft() const;
    SpectrumAnalyzer* spectrumAnalyzerRight() const;
    ChannelModel* cgSpillModel() const;
    void setCgSpillModel(ChannelModel* model);

    Q_INVOKABLE void selectChannel(UserInterface::Channel* channel);
    // The neighbours of the selection, without selecting them; null without a selection.
    Q_INVOKABLE UserInterface::Channel* nextChannel() const;
    Q_INVOKABLE UserInterface::Channel* previousChannel() const;

signals:
    void masterBankChanged();
    void currentSelectionChanged();
    void cgSpillModelChanged();

private:
    void onSessionLoadingChanged();
    bool selectionInMasterBank() const;

    KestruneCore::IConsole* m_coreConsole;
    Session* m_session;
    ConsoleBanks* m_banks;
    ChannelBank* m_masterBank = nullptr;
    PinnedChannelModel* m_pinnedChannels;
    ChannelModel* m_unusedChannels;
    ChannelModel* m_controlGroups;
    ChannelModel* m_cgSpillModel = nullptr;
    Channel* m_currentSelection = nullptr;
    SpectrumAnalyzer* m_spectrumAnalyzerLeft;
    SpectrumAnalyzer* m_spectrumAnalyzerRight;
    Kestrune::UI::IConsoleSettings* m_settings;
};

} // namespace UserInterface
