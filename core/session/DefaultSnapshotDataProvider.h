#pragma once

#include "core/session/ISnapshotDataProvider.h"

namespace KestruneCore {

// A fresh snapshot is named after its number and has no note.
class DefaultSnapshotDataProvider : public ISnapshotDataProvider
{
public:
    void setDataValues(ISnapshotData* data) override;
};

} // namespace KestruneCore
