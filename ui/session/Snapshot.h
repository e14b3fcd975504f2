#pragma once

#include "ui/session/GpioSnapshotBehaviourTypeClass.h"

#include <QObject>
#include <QString>

namespace KestruneCore {
class ISnapshot;
}

namespace UserInterface {

// The session's current snapshot as the scene shows it. Holds nothing of its own; its
// creator relays the core's change signals.
class Snapshot : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int indexInSession READ indexInSession NOTIFY indexInSessionChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY hasUnsavedChangesChanged)
    Q_PROPERTY(Kestrune::UI::GpioSnapshotBehaviourTypeClass::GpoSnapshotTrigger gpoSnapshotBehaviour READ
                   gpoSnapshotBehaviour WRITE setGpoSnapshotBehaviour NOTIFY gpoSnapshotBehaviourChanged)

public:
    Snapshot(KestruneCore::ISnapshot* core, QObject* parent);

    int indexInSession() const;
    // Numbers are 16-bit: only the low 16 bits reach the core.
    void setIndexInSession(int index);
    QString name() const;
    void setName(const QString& name);
    QString note() const;
    void setNote(const QString& note);
    bool hasUnsavedChanges() const;
    Kestrune::UI::GpioSnapshotBehaviourTypeClass::GpoSnapshotTrigger gpoSnapshotBehaviour() const;
    // Only the low 8 bits reach the core.
    void setGpoSnapshotBehaviour(Kestrune::UI::GpioSnapshotBehaviourTypeClass::GpoSnapshotTrigger behaviour);

signals:
    void indexInSessionChanged();
    void nameChanged();
    void noteChanged();
    void hasUnsavedChangesChanged();
    void gpoSnapshotBehaviourChanged();

private:
    KestruneCore::ISnapshot* m_core;
};

} // namespace UserInterface
