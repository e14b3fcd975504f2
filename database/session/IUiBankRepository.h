#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace KestruneDatabase {

class IBankData;

// The stored banks of the console layout.
class IUiBankRepository
{
public:
    virtual ~IUiBankRepository() = default;

    // Empty when no id can be had.
    virtual std::weak_ptr<IBankData> createBankData(quint16 index, quint16 number, const QString& name,
                                                    bool masterBank) = 0;
    // Master banks first, then by ascending bank index.
    virtual std::vector<std::weak_ptr<IBankData>> loadAllBankDatas() = 0;
    // Nothing when no bank has that number.
    virtual void removeBank(int number) = 0;
};

} // namespace KestruneDatabase
