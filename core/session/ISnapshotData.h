#pragma once

#include "core/session/GpoSnapshotBehaviour.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace KestruneCore {

// The stored record of one snapshot. Setters store a different value and announce it with
// dataChanged, which has the row written.
class ISnapshotData : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISnapshotData() override = default;

    virtual quint64 id() const = 0;
    virtual quint16 number() const = 0;
    virtual void setNumber(quint16 number) = 0;
    virtual QString name() const = 0;
    virtual void setName(const QString& name) = 0;
    virtual QString note() const = 0;
    virtual void setNote(const QString& note) = 0;
    virtual bool hasUnsavedChanges() const = 0;
    // Announces the flag on every call, changed or not.
    virtual void setHasUnsavedChanges(bool hasUnsavedChanges) = 0;
    virtual Kestrune::Core::GpoSnapshotBehaviour gpoSnapshotBehaviour() const = 0;
    virtual void setGpoSnapshotBehaviour(Kestrune::Core::GpoSnapshotBehaviour behaviour) = 0;

signals:
    void dataChanged();
    void hasUnsavedChangesChanged(bool has_unsaved_changes);
};

} // namespace KestruneCore
