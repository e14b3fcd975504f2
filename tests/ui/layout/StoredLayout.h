#pragma once

#include "database/session/SqlBankRepository.h"
#include "database/session/SqlUiChannelRepository.h"
#include "database/sqlite/IdentityProvider.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlWorker.h"

#include <memory>
#include <string>

// The bank and channel layout stores of a session file over one database worker, as the
// program builds them, and a row count of the file's tables for the checks.
struct StoredLayout
{
    explicit StoredLayout(Kestrune::Database::SqlWorker* worker)
        : worker(worker)
        , bankStore(std::make_shared<KestruneDatabase::SqlBankRepository>(
              worker, std::make_unique<Kestrune::Database::IdentityProvider>("UiBanks", worker)))
        , channelStore(std::make_shared<KestruneDatabase::SqlUiChannelRepository>(
              worker, std::make_unique<Kestrune::Database::IdentityProvider>("UiChannels", worker)))
    {
    }

    int rowCount(const std::string& table) const
    {
        int count = -1;
        worker
            ->load("SELECT COUNT(*) AS count FROM " + table,
                   [&count](const Kestrune::Database::SqLiteRow& row) { count = row.value<int>("count"); }, [] {})
            .get();
        return count;
    }

    Kestrune::Database::SqlWorker* worker;
    std::shared_ptr<KestruneDatabase::SqlBankRepository> bankStore;
    std::shared_ptr<KestruneDatabase::SqlUiChannelRepository> channelStore;
};
