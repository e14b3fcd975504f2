/*
 * Holds strip placements as shared records in one vector, looked up by channel number and type
 * together. Callers of the interface get weak pointers, so the vector keeps the records alive. A
 * test prepares and inspects the same records through add and find, which leave the call log
 * alone.
 */
#pragma once

#include "database/session/IUiChannelDataProvider.h"
#include "database/session/IUiChannelRepository.h"
#include "tests/support/MemoryUiChannelData.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

// The stored strip placements in memory, answered in the stored order; keeps a log of the
// records created.
class MemoryUiChannelRepository : public KestruneDatabase::IUiChannelRepository
{
public:
    bool hasSavedData() override { return !records.empty(); }

    std::weak_ptr<KestruneDatabase::IUiChannelData> loadChannelData(quint16 channelNumber,
                                                                    KestruneCore::ChannelType type) override
    {
        // The same number may exist once per type, so both must match. Nothing rejects duplicates
        // on insertion; the earliest one stored is returned.
        const auto found = std::find_if(records.begin(), records.end(), [channelNumber, type](const auto& record) {
            return record->number == channelNumber && record->type == type;
        });
        if (found == records.end())
            return {};
        return *found;
    }

    std::weak_ptr<KestruneDatabase::IUiChannelData> createChannelData(
        quint16 channelNumber, KestruneCore::ChannelType type, KestruneDatabase::IUiChannelDataProvider* provider) override
    {
        // Logged before the refusal, so a refused attempt shows in calls too, with the type as its
        // integer value.
        calls << QStringLiteral("createChannelData(%1, %2)").arg(channelNumber).arg(static_cast<int>(type));
        if (refuseCreation)
            return {};
        auto record = std::make_shared<MemoryUiChannelData>(channelNumber, type);
        // The provider fills the record before it is stored; each setter it calls already counts
        // in the record's writes.
        if (provider)
            provider->setValues(record.get());
        records.push_back(record);
        return record;
    }

    // A stored record, as a loaded session file would hold it.
    std::shared_ptr<MemoryUiChannelData> add(quint16 number, KestruneCore::ChannelType type, int bank, int index,
                                             int pinned = -1)
    {
        auto record = std::make_shared<MemoryUiChannelData>(number, type);
        // Set as plain fields, not through the setters, so writes stays 0 and a test counts only
        // later changes.
        record->bank = bank;
        record->index = index;
        record->pinned = pinned;
        records.push_back(record);
        return record;
    }

    std::shared_ptr<MemoryUiChannelData> find(quint16 number, KestruneCore::ChannelType type) const
    {
        for (const auto& record : records) {
            if (record->number == number && record->type == type)
                return record;
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<MemoryUiChannelData>> records;
    QStringList calls;
    // Stands for a repository that cannot get an id for a new record.
    bool refuseCreation = false;
};
