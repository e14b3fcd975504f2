#include "database/sqlite/migrations/Migration99.h"

#include "database/sqlite/SessionSchema.h"
#include "database/sqlite/SqLiteDatabase.h"

#include <string>

namespace Kestrune {
namespace Database {
namespace Migrations {

namespace {

struct ChannelColumns
{
    const char* table;
    const char* number;
    const char* type;
};

const ChannelColumns kChannelTables[] = {
    {"Channel", "channelNumber", "type"},
    {"Input", "channelNumber", "channelType"},
    {"Equaliser", "channelNumber", "channelType"},
    {"EqualiserBand", "channelNumber", "channelType"},
    {"Pan", "channelNumber", "channelType"},
    {"ChannelBusSend", "channelNumber", "channelType"},
    {"InsertData", "channelNumber", "channelType"},
    {"Output", "channelNumber", "channelType"},
    {"Valvora", "channelNumber", "channelType"},
    {"Passband", "channelNumber", "channelType"},
    {"DynamicProcessor", "channelNumber", "channelType"},
    {"Dynamics", "channelNumber", "channelType"},
    {"Session", "masterFaderChannelNumber", "masterFaderChannelType"},
    {"UiChannels", "channelNumber", "channelType"},
    {"ChannelLoadScope", "channelNumber", "channelType"},
};

} // namespace

int Migration99::version() const
{
    return 99;
}

void Migration99::apply(SqLiteDatabase& database) const
{
    for (const ChannelColumns& columns : kChannelTables) {
        if (!SessionSchema::hasTable(database, columns.table))
            continue;
        const std::string number(columns.number);
        database.execute("UPDATE " + std::string(columns.table) + " SET " + number + " = "
                         + std::to_string(MasterChannelNumber) + " WHERE " + number + " = "
                         + std::to_string(OldMasterChannelNumber) + " AND " + columns.type + " = "
                         + std::to_string(MasterChannelType) + ";");
    }
}

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
