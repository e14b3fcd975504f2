#pragma once

#include "ui/layout/IChannelAssigner.h"

#include <QElapsedTimer>
#include <QSet>

#include <memory>
#include <vector>

namespace KestruneDatabase {
class IBankData;
class IUiBankRepository;
class IUiChannelDataProvider;
class IUiChannelRepository;
} // namespace KestruneDatabase

namespace Kestrune::UI {
class IConsoleSettings;
}

namespace UserInterface {

class Channel;
class ChannelBank;
class ChannelList;
class ChannelModel;
class Console;
class IChannelBankFactory;
class IConsoleBanks;

// Builds the console layout of the open session from its stored bank and strip records:
// the bank list and the master bank, every strip's place, the unassigned strips and the
// pinned ones. Records the session lacks are made (and stored) on the way, so a new session
// gets the default layout of the console model. GUI thread only; lets the event loop run
// while it works so the scene stays responsive.
class ChannelAssigner : public IChannelAssigner
{
    Q_OBJECT

public:
    ChannelAssigner(std::shared_ptr<IChannelBankFactory> bankFactory, Console* console, ChannelList* channels,
                    IConsoleBanks* banks, ChannelModel* unusedChannels, ChannelModel* pinnedChannels,
                    std::shared_ptr<KestruneDatabase::IUiBankRepository> bankRepository,
                    std::shared_ptr<KestruneDatabase::IUiChannelRepository> uiChannelRepository,
                    std::shared_ptr<KestruneDatabase::IUiChannelDataProvider> dataProvider,
                    Kestrune::UI::IConsoleSettings* settings, QObject* parent = nullptr);

    // How often the assignment lets the event loop run.
    static constexpr qint64 EventIntervalMs = 16;

    void assignChannels() override;
    void stopAssigning() override;

private:
    // The stored bank records; a session without any gets the initial banks, stored at once.
    std::vector<std::weak_ptr<KestruneDatabase::IBankData>> loadBankDatas();
    // Loads the strips the records place into the bank; one that cannot take its place
    // loses it.
    void assignChannelsForBank(ChannelBank* bank);
    void assignUnusedChannels(const QSet<int>& loadedBankNumbers);
    // Processes events when the last time is a while ago.
    void letSceneRun();

    std::shared_ptr<IChannelBankFactory> m_bankFactory;
    Console* m_console;
    ChannelList* m_channels;
    IConsoleBanks* m_banks;
    ChannelModel* m_unusedChannels;
    ChannelModel* m_pinnedChannels;
    std::shared_ptr<KestruneDatabase::IUiBankRepository> m_bankRepository;
    std::shared_ptr<KestruneDatabase::IUiChannelRepository> m_uiChannelRepository;
    std::shared_ptr<KestruneDatabase::IUiChannelDataProvider> m_dataProvider;
    Kestrune::UI::IConsoleSettings* m_settings;
    bool m_stopping = false;
    QElapsedTimer m_sinceEvents;
};

} // namespace UserInterface
