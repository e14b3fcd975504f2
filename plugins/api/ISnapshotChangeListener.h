#pragma once

#include <QString>
#include <QtGlobal>

namespace Kestrune {

// Changes of the snapshot list; a load state of 0 means a recall started, 1 that it finished.
// The host asks isListening right before every callback and skips it on false. The order
// of the operations is the contract with separately built plug-ins.
class ISnapshotChangeListener
{
public:
    virtual ~ISnapshotChangeListener() = default;

    virtual bool isListening() const = 0;
    virtual void snapshotLoadStateChanged(int state, quint16 snapshotNumber) = 0;
    virtual void snapshotNumberingChanged() = 0;
    virtual void snapshotCreated(quint16 snapshotNumber) = 0;
    virtual void snapshotDeleted(quint16 snapshotNumber) = 0;
    virtual void snapshotUpdated(quint16 snapshotNumber) = 0;
    virtual void snapshotRenamed(quint16 snapshotNumber) = 0;
};

} // namespace Kestrune
