#include "ui/layout/ChannelAssigner.h"

#include "database/session/IBankData.h"
#include "database/session/IUiBankRepository.h"
#include "database/session/IUiChannelData.h"
#include "database/session/IUiChannelDataProvider.h"
#include "database/session/IUiChannelRepository.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ChannelModel.h"
#include "ui/layout/Console.h"
#include "ui/layout/IChannelBankFactory.h"
#include "ui/layout/IConsoleBanks.h"
#include "ui/settings/IConsoleSettings.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ChannelList.h"

#include <QCoreApplication>
#include <QtDebug>

#include <algorithm>

namespace UserInterface {

namespace {

constexpr int Unplaced = -1;

} // namespace

ChannelAssigner::ChannelAssigner(std::shared_ptr<IChannelBankFactory> bankFactory, Console* console,
                                 ChannelList* channels, IConsoleBanks* banks, ChannelModel* unusedChannels,
                                 ChannelModel* pinnedChannels,
                                 std::shared_ptr<KestruneDatabase::IUiBankRepository> bankRepository,
                                 std::shared_ptr<KestruneDatabase::IUiChannelRepository> uiChannelRepository,
                                 std::shared_ptr<KestruneDatabase::IUiChannelDataProvider> dataProvider,
                                 Kestrune::UI::IConsoleSettings* settings, QObject* parent)
    : IChannelAssigner(parent)
    , m_bankFactory(std::move(bankFactory))
    , m_console(console)
    , m_channels(channels)
    , m_banks(banks)
    , m_unusedChannels(unusedChannels)
    , m_pinnedChannels(pinnedChannels)
    , m_bankRepository(std::move(bankRepository))
    , m_uiChannelRepository(std::move(uiChannelRepository))
    , m_dataProvider(std::move(dataProvider))
    , m_settings(settings)
{
}

void ChannelAssigner::letSceneRun()
{
    // Each pass of the event loop may draw a frame: once a frame's time is enough for the
    // scene to stay alive, rather than once per strip.
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < EventIntervalMs)
        return;
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}

void ChannelAssigner::assignChannels()
{
    m_sinceEvents.invalidate();
    // The banks of the previous layout only leave the list: the scene may still hold them.
    m_banks->clear();
    m_unusedChannels->clear();
    m_pinnedChannels->clear();

    QSet<int> loadedBankNumbers;
    for (const std::weak_ptr<KestruneDatabase::IBankData>& record : loadBankDatas()) {
        const std::shared_ptr<KestruneDatabase::IBankData> data = record.lock();
        if (!data) {
            // A bank without its record could store nothing of what is placed in it.
            qWarning().noquote() << Q_FUNC_INFO << "Skipping a bank without a stored record";
            continue;
        }
        ChannelBank* bank = m_bankFactory->createChannelBank(record, parent());
        loadedBankNumbers.insert(data->bankNumber());
        // Of several master banks the last one stays: each earlier one goes back to the list.
        if (data->masterBank())
            m_console->setMasterBank(bank);
        else
            m_banks->add(bank);
    }

    m_dataProvider->setChannelDataMode(m_uiChannelRepository->hasSavedData()
                                           ? KestruneDatabase::ChannelDataProvideMode::ProvideUnassigned
                                           : KestruneDatabase::ChannelDataProvideMode::ProvideDefaults);

    QList<Channel*> pinned;
    for (int row = 0; row < m_channels->count(); ++row) {
        Channel* channel = m_channels->at(row);
        if (!channel)
            continue;
        const quint16 number = channel->channelNumber();
        const KestruneCore::ChannelType type = channel->coreChannelType();
        std::weak_ptr<KestruneDatabase::IUiChannelData> record = m_uiChannelRepository->loadChannelData(number, type);
        if (record.expired())
            record = m_uiChannelRepository->createChannelData(number, type, m_dataProvider.get());
        channel->setData(std::move(record));
        letSceneRun();
        if (channel->pinnedIndex() >= 0)
            pinned << channel;
    }

    emit channelLoadingFinished();

    // Filling the banks makes their strips in the scene, which is the slow part; the stored
    // records are complete from here on, so a shut-down may leave the rest.
    if (m_stopping)
        return;
    if (ChannelBank* master = m_console->masterBank())
        assignChannelsForBank(master);
    for (int row = 0; row < m_banks->count(); ++row) {
        if (ChannelBank* bank = m_banks->bankAt(row))
            assignChannelsForBank(bank);
        letSceneRun();
        if (m_stopping)
            return;
    }

    assignUnusedChannels(loadedBankNumbers);

    std::stable_sort(pinned.begin(), pinned.end(),
                     [](Channel* a, Channel* b) { return a->pinnedIndex() < b->pinnedIndex(); });
    // Appending renumbers the stored pinned indexes without gaps.
    m_pinnedChannels->appendRows(pinned);
}

void ChannelAssigner::stopAssigning()
{
    m_stopping = true;
}

std::vector<std::weak_ptr<KestruneDatabase::IBankData>> ChannelAssigner::loadBankDatas()
{
    std::vector<std::weak_ptr<KestruneDatabase::IBankData>> records = m_bankRepository->loadAllBankDatas();
    if (!records.empty())
        return records;
    const unsigned short count = m_settings->defaultInitialBankCount();
    for (quint16 number = 0; number < count; ++number)
        records.push_back(m_bankRepository->createBankData(number, number, QString(), false));
    return records;
}

void ChannelAssigner::assignChannelsForBank(ChannelBank* bank)
{
    const int bankNumber = bank->bankNumber();
    bank->beginBatchInsert();
    for (int row = 0; row < m_channels->count(); ++row) {
        Channel* channel = m_channels->at(row);
        if (!channel || channel->assignedBankNumber() != bankNumber)
            continue;
        // A taken or impossible position, or a full bank, leaves the later strip unassigned.
        if (bank->bankFull() || !bank->insertRow(channel->indexInBank(), channel)) {
            channel->setAssignedBankNumber(Unplaced);
            channel->setIndexInBank(Unplaced);
        }
    }
    bank->endBatchInsert();
}

void ChannelAssigner::assignUnusedChannels(const QSet<int>& loadedBankNumbers)
{
    for (int row = 0; row < m_channels->count(); ++row) {
        Channel* channel = m_channels->at(row);
        if (!channel)
            continue;
        const int bankNumber = channel->assignedBankNumber();
        if (bankNumber != Unplaced && loadedBankNumbers.contains(bankNumber))
            continue;
        // The stored position stays, for the strip's next placement.
        channel->setAssignedBankNumber(Unplaced);
        m_unusedChannels->appendRow(channel);
    }
}

} // namespace UserInterface
