/*
 * Answers with fixed values and a loading flag, for there is no snapshot record behind it; saving,
 * marking changes and creation therefore do nothing.
 */
#include "core/session/SessionWideSnapshotContext.h"

#include "core/session/ISnapshotData.h"

namespace KestruneCore {

SessionWideSnapshotContext::SessionWideSnapshotContext(QObject* parent)
    : SnapshotContextSignals(parent)
{
}

unsigned long long SessionWideSnapshotContext::snapshotId() const
{
    return SessionSnapshotId;
}

int SessionWideSnapshotContext::snapshotNumber() const
{
    return SessionSnapshotNumber;
}

QString SessionWideSnapshotContext::snapshotName() const
{
    return QStringLiteral("Session");
}

bool SessionWideSnapshotContext::loading() const
{
    return m_loading;
}

void SessionWideSnapshotContext::notifyDataHasUnsavedChanges() {}

void SessionWideSnapshotContext::saveSnapshot() {}

void SessionWideSnapshotContext::startSnapshotLoad(bool /*keepUnsavedChanges*/)
{
    // Set before the signal, so that a directly connected receiver already finds loading() true.
    // The argument has no effect, as there is no mark of unsaved changes to keep or clear.
    m_loading = true;
    emit loadingSnapshot();
}

void SessionWideSnapshotContext::endSnapshotLoad()
{
    m_loading = false;
}

void SessionWideSnapshotContext::cancelSnapshotLoad()
{
    m_loading = false;
}

void SessionWideSnapshotContext::startSnapshotCreation() {}

void SessionWideSnapshotContext::endSnapshotCreation() {}

SnapshotContextSignals* SessionWideSnapshotContext::snapshotContextSignals()
{
    return this;
}

std::weak_ptr<ISnapshotData> SessionWideSnapshotContext::data()
{
    // An empty weak pointer: callers that lock it get null and must allow for that.
    return {};
}

} // namespace KestruneCore
