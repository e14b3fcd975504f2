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
    // The master's own panner names the master a second time, as its parent; a panner is
    // found by all four of its keys, so the parent moves too. Send panners keep theirs:
    // their parent 17 may be bus 17 as well as the master.
    if (SessionSchema::hasTable(database, "Pan"))
        database.execute("UPDATE Pan SET parentId = " + std::to_string(MasterChannelNumber)
                         + " WHERE parentId = " + std::to_string(OldMasterChannelNumber)
                         + " AND channelType = " + std::to_string(MasterChannelType) + " AND panType = "
                         + std::to_string(ChannelPanType) + ";");
}

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
