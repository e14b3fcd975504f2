#pragma once

#include "core/session/ISnapshotCreator.h"

#include <memory>

namespace KestruneCore {

class ISession;
class ISnapshotContextFactory;
class ISnapshotDataLoader;
class ISnapshotRepository;

// Has the snapshot table make the record, wraps it in a context and binds the live console
// to it, so that the new snapshot's records are made from the present values.
class SnapshotCreator : public ISnapshotCreator
{
public:
    SnapshotCreator(ISession* session, std::shared_ptr<ISnapshotRepository> snapshotRepository,
                    ISnapshotContextFactory* contextFactory, std::shared_ptr<ISnapshotDataLoader> snapshotDataLoader);

    std::unique_ptr<ISnapshotContext> createSnapshot(int number, const std::shared_ptr<ISnapshotDataProvider>& provider,
                                                     const std::function<void(unsigned long long)>& made = {}) override;

private:
    ISession* m_session;
    std::shared_ptr<ISnapshotRepository> m_snapshotRepository;
    ISnapshotContextFactory* m_contextFactory;
    std::shared_ptr<ISnapshotDataLoader> m_snapshotDataLoader;
};

} // namespace KestruneCore
