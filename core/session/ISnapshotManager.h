#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace Kestrune::Core {
class ISnapshotLoadObserver;
class SessionLoadContext;
} // namespace Kestrune::Core

namespace KestruneCore {

class ISnapshotAwareRepository;

// The one way snapshots are recalled, created, saved, renamed and deleted.
class ISnapshotManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISnapshotManager() override = default;

    virtual quint16 snapshotCount() const = 0;
    virtual quint16 currentSnapshotNumber() const = 0;
    // Empty when there is no such snapshot or its record is gone.
    virtual QString getSnapshotNameForNumber(quint16 number) const = 0;
    virtual void loadSnapshot(quint16 number) = 0;
    virtual void loadNextSnapshot() = 0;
    virtual void loadPreviousSnapshot() = 0;
    virtual void updateSnapshot(quint16 number) = 0;
    virtual void deleteSnapshot(quint16 number) = 0;
    virtual void renameSnapshot(quint16 number, const QString& name) = 0;
    // The new snapshot's number, -1 when none could be made.
    virtual int createSnapshot(int afterNumber) = 0;
    virtual void undoSnapshotLoad() = 0;
    // Returns once the recall is queued; the session load context, when given, is held
    // until the recall has ended.
    virtual void loadSnapshot(quint16 number, bool undoRedo,
                              const std::shared_ptr<Kestrune::Core::SessionLoadContext>& sessionLoadContext) = 0;
    virtual void clearForSessionLoad() = 0;
    virtual void addRepository(const std::shared_ptr<ISnapshotAwareRepository>& repository) = 0;
    virtual void registerLoadObserver(const std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>& observer) = 0;
    virtual void waitForSnapshotLoadToFinish() = 0;
    // Set while a session load lets the GUI thread process events: the scene's requests
    // are refused then, the loader's own calls are not. A manager that takes no requests
    // from the scene has nothing to refuse.
    virtual void setSessionLoadInProgress(bool inProgress) { (void)inProgress; }

signals:
    void currentSnapshotChanged();
    void snapshotLoadStarted(int snapshotNumber);
    void snapshotLoaded(int snapshotNumber);
    void snapshotCreated(int snapshotNumber);
    void snapshotDeleted(int snapshotNumber);
    void snapshotRenamed(int snapshotNumber);
    void snapshotUpdated(int snapshotNumber);
};

} // namespace KestruneCore
