#pragma once

#include "database/session/IUiBankRepository.h"
#include "tests/support/MemoryBankData.h"

#include <QStringList>

#include <algorithm>

// The stored banks in memory, answered in the stored order (master banks first, then by bank
// index); keeps a log of the records created and removed.
class MemoryUiBankRepository : public KestruneDatabase::IUiBankRepository
{
public:
    std::weak_ptr<KestruneDatabase::IBankData> createBankData(quint16 index, quint16 number, const QString& name,
                                                              bool masterBank) override
    {
        calls << QStringLiteral("createBankData(%1, %2, \"%3\", %4)")
                     .arg(index)
                     .arg(number)
                     .arg(name, masterBank ? QStringLiteral("true") : QStringLiteral("false"));
        if (refuseCreation)
            return {};
        return add(number, index, name, masterBank);
    }

    std::vector<std::weak_ptr<KestruneDatabase::IBankData>> loadAllBankDatas() override
    {
        std::vector<std::shared_ptr<MemoryBankData>> ordered = records;
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
            if (a->master != b->master)
                return a->master;
            return a->index < b->index;
        });
        return {ordered.begin(), ordered.end()};
    }

    void removeBank(int number) override
    {
        calls << QStringLiteral("removeBank(%1)").arg(number);
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [number](const auto& record) { return record->number == number; }),
                      records.end());
    }

    // A stored record, as a loaded session file would hold it.
    std::shared_ptr<MemoryBankData> add(quint16 number, quint16 index, const QString& name = QString(),
                                        bool master = false)
    {
        records.push_back(std::make_shared<MemoryBankData>(number, index, name, master));
        return records.back();
    }

    std::vector<std::shared_ptr<MemoryBankData>> records;
    QStringList calls;
    // Stands for a repository that cannot get an id for a new record.
    bool refuseCreation = false;
};
