#pragma once

#include <memory>

class QObject;

namespace KestruneDatabase {
class IBankData;
}

namespace UserInterface {

class ChannelBank;

// Builds the bank of a stored bank record.
class IChannelBankFactory
{
public:
    virtual ~IChannelBankFactory() = default;

    virtual ChannelBank* createChannelBank(const std::weak_ptr<KestruneDatabase::IBankData>& record,
                                           QObject* parent) = 0;
};

} // namespace UserInterface
