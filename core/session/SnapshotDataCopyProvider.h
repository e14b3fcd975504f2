#pragma once

#include "core/session/ISnapshotDataProvider.h"

#include <memory>

namespace KestruneCore {

class ISnapshotContext;

// Names a snapshot made while another is current after that one: a trailing number goes
// up by one, otherwise " (Copy)" is added once. The note is not copied. Must not outlive
// the source context.
class SnapshotDataCopyProvider : public ISnapshotDataProvider
{
public:
    SnapshotDataCopyProvider(ISnapshotContext* source, std::shared_ptr<ISnapshotDataProvider> defaultProvider);

    void setDataValues(ISnapshotData* data) override;

private:
    ISnapshotContext* m_source;
    std::shared_ptr<ISnapshotDataProvider> m_defaultProvider;
};

} // namespace KestruneCore
