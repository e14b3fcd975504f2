#pragma once

#include "database/sqlite/migrations/Migration.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

// The master channel changes its number from 17 to 25. Its row of "Channel" moves with
// the rows of every table that names a channel, so that no row loses the channel row its
// foreign key refers to; the session's master fader, the master strip's place in the
// banks and its recall safe follow.
class Migration99 : public Migration
{
public:
    static constexpr int MasterChannelType = 3;
    static constexpr int OldMasterChannelNumber = 17;
    static constexpr int MasterChannelNumber = 25;
    // The pan type of a channel's own panner (1 is the panner of a bus send).
    static constexpr int ChannelPanType = 0;

    int version() const override;
    void apply(SqLiteDatabase& database) const override;
};

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
