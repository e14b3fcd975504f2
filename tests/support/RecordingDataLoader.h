#pragma once

#include "core/loading/IDataLoader.h"
#include "tests/support/MultiEditWriteNote.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A child loader that logs each call into a list it may share with other loaders, as
// "<label> load <snapshot id>", "<label> startMultiEdit" and so on, and keeps the objects
// it was given. `onLoad` runs inside loadDataTo, for a test that looks at the parent then.
template <typename Entity>
class RecordingDataLoader : public Kestrune::Core::IDataLoader<Entity>
{
public:
    RecordingDataLoader(QString label, QStringList* log)
        : m_label(std::move(label))
        , m_log(log)
    {
    }

    void loadDataTo(Entity* entity, const Kestrune::Core::SnapshotLoadContext& context) override
    {
        loaded.push_back(entity);
        contexts.push_back(context);
        note(QStringLiteral("load %1").arg(context.snapshotId));
        if (onLoad)
            onLoad(entity);
    }
    void startMultiEdit() override { note(QStringLiteral("startMultiEdit")); }
    void includeForMultiEdit(unsigned long long id) override { note(QStringLiteral("include %1").arg(id)); }
    void includeLateForMultiEdit(unsigned long long id, unsigned long long since) override
    {
        note(QStringLiteral("include %1 since %2").arg(id).arg(since));
    }
    void removeFromMultiEdit(unsigned long long id) override { note(QStringLiteral("remove %1").arg(id)); }
    void endMultiEdit(unsigned long long id, bool save) override
    {
        note(QStringLiteral("end %1 %2").arg(id).arg(save));
    }
    void writeMultiEditIntoStored(const std::vector<unsigned long long>& ids, unsigned long long since,
                                  bool saved) override
    {
        note(multiEditWriteNote(ids, since, saved));
    }
    void clearSnapshotTargets() override { note(QStringLiteral("clearSnapshotTargets")); }

    std::vector<Entity*> loaded;
    std::vector<Kestrune::Core::SnapshotLoadContext> contexts;
    std::function<void(Entity*)> onLoad;

private:
    void note(const QString& what) { *m_log << m_label + QLatin1Char(' ') + what; }

    QString m_label;
    QStringList* m_log;
};
