#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace Kestrune {

// The session's snapshots as a core plug-in sees them. Reads answer at once; the other
// operations are requests that run later in the GUI thread and report nothing back.
class ISnapshotController
{
public:
    virtual ~ISnapshotController() = default;

    virtual quint16 count() const = 0;
    virtual quint16 current() const = 0;
    // Empty when no snapshot has the number.
    virtual QString name(quint16 snapshotNumber) = 0;
    // Inserts after that snapshot, or at the end when the number is not below the count.
    virtual void create(quint16 afterSnapshotNumber) = 0;
    virtual void undoLoad() = 0;
    virtual void destroy(quint16 snapshotNumber) = 0;
    virtual void update(quint16 snapshotNumber) = 0;
    virtual void load(quint16 snapshotNumber) = 0;
    virtual void rename(quint16 snapshotNumber, const QString& newName) = 0;
};

} // namespace Kestrune

Q_DECLARE_INTERFACE(Kestrune::ISnapshotController, "ISnapshotController")
