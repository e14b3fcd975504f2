#pragma once

#include <QMutex>
#include <QObject>

#include <memory>

namespace KestruneDatabase {
class IUiBankRepository;
}

namespace Kestrune::UI {
class IConsoleSettings;
}

namespace UserInterface {

class ChannelBank;
class ChannelList;
class ChannelModel;
class IChannelBankFactory;
class IConsoleBanks;

// Adds and removes banks when the user edits the bank layout: every bank added gets a stored
// record, every bank removed hands its channels to the unassigned list and loses its record.
class BankManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int bankCount READ bankCount NOTIFY bankCountChanged)
    Q_PROPERTY(int minBankCount READ minBankCount CONSTANT)
    Q_PROPERTY(int maxBankCount READ maxBankCount CONSTANT)
    Q_PROPERTY(UserInterface::ChannelBank* masterBank READ masterBank WRITE setMasterBank NOTIFY masterBankChanged)

public:
    // The number a new bank gets when every number is taken.
    static constexpr quint16 NoFreeBankNumber = 65535;

    BankManager(IConsoleBanks* banks, ChannelList* channels, ChannelModel* unusedChannels,
                std::shared_ptr<KestruneDatabase::IUiBankRepository> bankRepository,
                std::shared_ptr<IChannelBankFactory> bankFactory, Kestrune::UI::IConsoleSettings* settings,
                QObject* parent = nullptr);

    // The banks of the list, and the master bank when one is set.
    int bankCount() const;
    int minBankCount() const;
    int maxBankCount() const;
    ChannelBank* masterBank() const;
    void setMasterBank(ChannelBank* bank);

    Q_INVOKABLE void addBank();
    // Takes a bank number, not a row.
    Q_INVOKABLE void removeBank(int number);

    quint16 nextFreeBankNumber() const;

signals:
    // Emitted while the edit still holds the manager's lock: a receiver must not edit the
    // banks of the same manager from a direct connection.
    void bankCountChanged();
    void masterBankChanged();

private:
    IConsoleBanks* m_banks;
    ChannelList* m_channels;
    ChannelModel* m_unusedChannels;
    std::shared_ptr<KestruneDatabase::IUiBankRepository> m_bankRepository;
    std::shared_ptr<IChannelBankFactory> m_bankFactory;
    Kestrune::UI::IConsoleSettings* m_settings;
    ChannelBank* m_masterBank = nullptr;
    QMutex m_mutex;
};

} // namespace UserInterface
