#pragma once

#include <QObject>

namespace KestruneCore {

class ISnapshotContext;

// Which snapshot is selected: set when a recall is requested, before it has run, and
// cleared when a session load starts. Does not own the context.
class SnapshotState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    ISnapshotContext* currentSnapshot() const { return m_currentSnapshot; }
    bool hasCurrentSnapshot() const { return m_currentSnapshot != nullptr; }
    void setCurrentSnapshot(ISnapshotContext* snapshot) { m_currentSnapshot = snapshot; }

public slots:
    void clearSnapshotSelection() { m_currentSnapshot = nullptr; }

private:
    ISnapshotContext* m_currentSnapshot = nullptr;
};

} // namespace KestruneCore
