/*
 * Edits the set of banks under one lock, keeping the bank list, the stored records and the
 * channels' assignments in step. An addition picks a number, stores a record and only then builds
 * the bank around it; a removal frees the channels first, then drops the bank and last its record.
 * The master bank is held apart from the list but counts toward the limits and occupies a number.
 */
#include "ui/layout/BankManager.h"

#include "database/session/IBankData.h"
#include "database/session/IUiBankRepository.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ChannelModel.h"
#include "ui/layout/IChannelBankFactory.h"
#include "ui/layout/IConsoleBanks.h"
#include "ui/settings/IConsoleSettings.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ChannelList.h"

#include <QMutexLocker>
#include <QtDebug>

namespace UserInterface {

namespace {

constexpr int Unassigned = -1;

} // namespace

BankManager::BankManager(IConsoleBanks* banks, ChannelList* channels, ChannelModel* unusedChannels,
                         std::shared_ptr<KestruneDatabase::IUiBankRepository> bankRepository,
                         std::shared_ptr<IChannelBankFactory> bankFactory, Kestrune::UI::IConsoleSettings* settings,
                         QObject* parent)
    : QObject(parent)
    , m_banks(banks)
    , m_channels(channels)
    , m_unusedChannels(unusedChannels)
    , m_bankRepository(std::move(bankRepository))
    , m_bankFactory(std::move(bankFactory))
    , m_settings(settings)
{
}

int BankManager::bankCount() const
{
    return m_banks->count() + (m_masterBank ? 1 : 0);
}

int BankManager::minBankCount() const
{
    return m_settings->minBankCount();
}

int BankManager::maxBankCount() const
{
    return m_settings->maxBankCount();
}

ChannelBank* BankManager::masterBank() const
{
    return m_masterBank;
}

void BankManager::setMasterBank(ChannelBank* bank)
{
    QMutexLocker lock(&m_mutex);
    if (bank == m_masterBank)
        return;
    m_masterBank = bank;
    emit masterBankChanged();
}

void BankManager::addBank()
{
    QMutexLocker lock(&m_mutex);
    // The master bank counts here: with a limit of 8, seven listed banks and a master bank already
    // refuse another.
    if (bankCount() >= maxBankCount())
        return;
    // Counted before the new record is created, so four stored records give index 4.
    const auto index = static_cast<quint16>(m_bankRepository->loadAllBankDatas().size());
    const quint16 number = nextFreeBankNumber();
    const std::weak_ptr<KestruneDatabase::IBankData> record =
        m_bankRepository->createBankData(index, number, QString(), false);
    if (record.expired()) {
        // A bank without a record would neither keep its name nor come back with the session.
        qWarning().noquote() << Q_FUNC_INFO << "Could not store a new bank with number" << number;
        return;
    }
    m_banks->add(m_bankFactory->createChannelBank(record, parent()));
    emit bankCountChanged();
}

void BankManager::removeBank(int number)
{
    QMutexLocker lock(&m_mutex);
    if (bankCount() <= minBankCount())
        return;
    for (int row = 0; row < m_channels->rowCount(); ++row) {
        Channel* channel = m_channels->at(row);
        if (!channel || channel->assignedBankNumber() != number)
            continue;
        // The position stays, so that the channel can go back where it was.
        channel->setAssignedBankNumber(Unassigned);
        m_unusedChannels->appendRow(channel);
    }
    for (int row = 0; row < m_banks->count(); ++row) {
        ChannelBank* bank = m_banks->bankAt(row);
        if (bank && bank->bankNumber() == number) {
            m_banks->remove(bank);
            // Deletion waits for the event loop, so code still running with this bank, such as a
            // view handling the removal, does not lose it midway.
            bank->deleteLater();
            break;
        }
    }
    // The record goes after the search, because bankNumber() reads it through a weak pointer and
    // gives 65535 once it has expired.
    m_bankRepository->removeBank(number);
    emit bankCountChanged();
}

// Takes no lock itself, because addBank() calls it while holding the mutex, which is not
// recursive.
quint16 BankManager::nextFreeBankNumber() const
{
    QList<quint16> used;
    for (int row = 0; row < m_banks->count(); ++row) {
        if (ChannelBank* bank = m_banks->bankAt(row))
            used.append(bank->bankNumber());
    }
    if (m_masterBank)
        used.append(m_masterBank->bankNumber());
    // The lowest gap is reused: with 0, 1 and 3 taken the answer is 2. Candidates stay below the
    // maximum bank count.
    for (int number = 0; number < maxBankCount(); ++number) {
        if (!used.contains(static_cast<quint16>(number)))
            return static_cast<quint16>(number);
    }
    qWarning().noquote() << Q_FUNC_INFO << "Could not find next free bank number!" << used;
    return NoFreeBankNumber;
}

} // namespace UserInterface
