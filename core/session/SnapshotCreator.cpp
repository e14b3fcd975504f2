/*
 * Makes a new snapshot in one pass: the repository creates the data, the factory wraps it in a
 * context, and the loader runs over the session with the new id. Its first stages can each fail,
 * and then an empty pointer goes back before the loader has run.
 */
#include "core/session/SnapshotCreator.h"

#include "core/loading/SnapshotLoadContext.h"
#include "core/session/ISnapshotContext.h"
#include "core/session/ISnapshotContextFactory.h"
#include "core/session/ISnapshotData.h"
#include "core/session/ISnapshotDataLoader.h"
#include "core/session/ISnapshotDataProvider.h"
#include "core/session/ISnapshotRepository.h"

#include <QDebug>

namespace KestruneCore {

// The session and the context factory are held as plain pointers and must outlive this object; the
// repository and the loader are shared.
SnapshotCreator::SnapshotCreator(ISession* session, std::shared_ptr<ISnapshotRepository> snapshotRepository,
                                 ISnapshotContextFactory* contextFactory,
                                 std::shared_ptr<ISnapshotDataLoader> snapshotDataLoader)
    : m_session(session)
    , m_snapshotRepository(std::move(snapshotRepository))
    , m_contextFactory(contextFactory)
    , m_snapshotDataLoader(std::move(snapshotDataLoader))
{
}

std::unique_ptr<ISnapshotContext> SnapshotCreator::createSnapshot(int number,
                                                                  const std::shared_ptr<ISnapshotDataProvider>& provider,
                                                                  const std::function<void(unsigned long long)>& made)
{
    if (!m_snapshotRepository || !m_contextFactory)
        return {};
    const std::shared_ptr<ISnapshotData> data = m_snapshotRepository->createSnapshotData(number, provider.get()).lock();
    // The repository hands out a weak pointer, so the record may already be gone; the locked copy
    // keeps it alive until this method returns.
    if (!data)
        return {};
    std::unique_ptr<ISnapshotContext> context = m_contextFactory->createSnapshotContext(data);
    if (!context)
        return {};

    // The new snapshot has no records yet: they are made from the objects as they are.
    Kestrune::Core::SnapshotLoadContext loadContext;
    loadContext.snapshotId = context->snapshotId();
    loadContext.keepUnsavedChanges = false;
    loadContext.setDefaultsForNewData = false;
    qDebug().noquote() << "Creating new snapshot with number:" << number << "and id:" << loadContext.snapshotId;

    // The caller learns the id before the creation starts and before the loader runs, so it can
    // prepare for that id first.
    if (made)
        made(loadContext.snapshotId);
    // Start and end bracket the load. Without a loader both are still called and the context is
    // returned.
    context->startSnapshotCreation();
    if (m_snapshotDataLoader)
        m_snapshotDataLoader->loadSnapshotDataTo(m_session, context.get(), loadContext);
    context->endSnapshotCreation();
    return context;
}

} // namespace KestruneCore
