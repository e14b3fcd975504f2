#pragma once

#include "core/session/ISessionRepository.h"
#include "tests/support/FakeSessionData.h"

#include <QStringList>

#include <memory>

// The session table in memory: empty until a record is stored or created; while
// refuseCreation is set no record can be made. Calls are noted ("load", "create <name>").
class FakeSessionRepository : public Kestrune::Core::ISessionRepository
{
public:
    static constexpr quint16 NewRecordMasterFaderNumber = 17;

    std::weak_ptr<Kestrune::Core::ISessionData> loadSessionData() override
    {
        calls << QStringLiteral("load");
        return record;
    }
    std::weak_ptr<Kestrune::Core::ISessionData> createSessionData(const QString& name) override
    {
        calls << QStringLiteral("create %1").arg(name);
        if (refuseCreation)
            return {};
        record = std::make_shared<FakeSessionData>();
        // A new row holds the master fader on master channel 17.
        record->setName(name);
        record->setMasterFaderChannelNumber(NewRecordMasterFaderNumber);
        return record;
    }

    std::shared_ptr<FakeSessionData> record;
    bool refuseCreation = false;
    QStringList calls;
};
