#pragma once

#include "core/loading/SnapshotLoadContext.h"
#include "core/session/ISnapshotContext.h"
#include "core/session/ISnapshotDataLoader.h"
#include "tests/support/MultiEditWriteNote.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <functional>

// A snapshot data loader that notes each call, as "load <id> keep=<0|1> defaults=<0|1>",
// "startMultiEdit", "include <id>", "include <id> since <mark>", "remove <id>", "end <id> <0|1>",
// "write <ids>[ since <mark>][ saved]" (the edits written into stored snapshots). `onLoad` runs
// inside a recall, on the recall's thread, with the snapshot being recalled.
class RecordingSnapshotDataLoader : public KestruneCore::ISnapshotDataLoader
{
public:
    void loadSnapshotDataTo(KestruneCore::ISession*, KestruneCore::ISnapshotContext* snapshot,
                            const Kestrune::Core::SnapshotLoadContext& context) override
    {
        note(QStringLiteral("load %1 keep=%2 defaults=%3")
                 .arg(context.snapshotId)
                 .arg(context.keepUnsavedChanges)
                 .arg(context.setDefaultsForNewData));
        if (onLoad)
            onLoad(snapshot);
    }
    void startMultiSnapshotEdit() override { note(QStringLiteral("startMultiEdit")); }
    void includeForMultiEdit(unsigned long long id) override { note(QStringLiteral("include %1").arg(id)); }
    void includeLateForMultiEdit(unsigned long long id, unsigned long long since) override
    {
        note(QStringLiteral("include %1 since %2").arg(id).arg(since));
    }
    void removeFromMultiEdit(unsigned long long id) override { note(QStringLiteral("remove %1").arg(id)); }
    void endMultiSnapshotEdit(unsigned long long id, bool save) override
    {
        note(QStringLiteral("end %1 %2").arg(id).arg(save));
    }

    void writeMultiEditIntoStored(const std::vector<unsigned long long>& ids, unsigned long long since,
                                  bool saved) override
    {
        note(multiEditWriteNote(ids, since, saved));
    }

    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_calls.clear();
    }

    unsigned long long multiEditMark() const override { return mark; }

    std::function<void(KestruneCore::ISnapshotContext*)> onLoad;
    // What multiEditMark answers.
    unsigned long long mark = 0;

private:
    void note(const QString& what)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << what;
    }

    mutable QMutex m_mutex;
    QStringList m_calls;
};
