#pragma once

#include "core/loading/ISnapshotAwareRepository.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <set>

// A per-snapshot store that notes every call into a list it may share with other stores,
// as "<label> load <id>", "<label> crashRecovery", "<label> save <id>", "<label> remove
// <id>", "<label> autosave <0|1>", and keeps the change listener it is given. Its loads
// answer what `load` returns, a ready future by default.
class RecordingSnapshotAwareRepository : public KestruneCore::ISnapshotAwareRepository
{
public:
    RecordingSnapshotAwareRepository(QString label, QStringList* log)
        : m_label(std::move(label))
        , m_log(log)
    {
    }

    std::future<void> loadSnapshotData(unsigned long long snapshotId) override
    {
        note(QStringLiteral("load %1").arg(snapshotId));
        return load ? load() : ready();
    }
    std::future<void> loadCrashRecoveryData() override
    {
        note(QStringLiteral("crashRecovery"));
        return load ? load() : ready();
    }
    void saveSnapshotData(unsigned long long snapshotId) override { note(QStringLiteral("save %1").arg(snapshotId)); }
    bool hasUnsavedSnapshotData(unsigned long long snapshotId) const override
    {
        return unsavedSnapshots.count(snapshotId) > 0;
    }
    void removeSnapshotData(unsigned long long snapshotId) override { note(QStringLiteral("remove %1").arg(snapshotId)); }
    void setAutosaveState(bool on) override { note(QStringLiteral("autosave %1").arg(on)); }
    void setSnapshotChangeListener(KestruneCore::ISnapshotChangeListerner* given) override { listener = given; }

    static std::future<void> ready()
    {
        std::promise<void> promise;
        promise.set_value();
        return promise.get_future();
    }

    std::function<std::future<void>()> load;
    // The snapshots whose records hold a value that was never saved.
    std::set<unsigned long long> unsavedSnapshots;
    KestruneCore::ISnapshotChangeListerner* listener = nullptr;

private:
    void note(const QString& what) { *m_log << m_label + QLatin1Char(' ') + what; }

    QString m_label;
    QStringList* m_log;
};
