#pragma once

#include "core/session/ISnapshotDataProvider.h"
#include "core/session/ISnapshotRepository.h"
#include "tests/support/FakeSnapshotData.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// The snapshot table in memory: records get ids from 1 up, are filled by the provider and
// kept until deleted. While refuseCreation is set no record is made. Deletions are noted
// as "delete <id>".
class FakeSnapshotRepository : public KestruneCore::ISnapshotRepository
{
public:
    void ensureCrashRecoverySnapshotExists() override {}
    void ensureSessionSnapshotExists() override {}
    std::vector<std::weak_ptr<KestruneCore::ISnapshotData>> loadAllSnapshots() override
    {
        return {records.begin(), records.end()};
    }
    std::weak_ptr<KestruneCore::ISnapshotData> createSnapshotData(int number,
                                                                  KestruneCore::ISnapshotDataProvider* provider) override
    {
        if (refuseCreation)
            return {};
        auto record = FakeSnapshotData::make(nextId++, static_cast<quint16>(number));
        if (provider)
            provider->setDataValues(record.get());
        records.push_back(record);
        return record;
    }
    void deleteSnapshot(quint64 id) override
    {
        calls << QStringLiteral("delete %1").arg(id);
        if (onDelete)
            onDelete();
        records.erase(std::remove_if(records.begin(), records.end(), [id](const auto& r) { return r->id() == id; }),
                      records.end());
    }

    std::vector<std::shared_ptr<FakeSnapshotData>> records;
    quint64 nextId = 1;
    bool refuseCreation = false;
    QStringList calls;
    // Called as a snapshot's row is deleted.
    std::function<void()> onDelete;
};
