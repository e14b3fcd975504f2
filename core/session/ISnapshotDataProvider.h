#pragma once

namespace KestruneCore {

class ISnapshotData;

// Fills a newly created snapshot record before it is stored.
class ISnapshotDataProvider
{
public:
    virtual ~ISnapshotDataProvider() = default;

    virtual void setDataValues(ISnapshotData* data) = 0;
};

} // namespace KestruneCore
