#pragma once

#include "core/session/GpoSnapshotBehaviour.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace KestruneCore {

class ISnapshotData;

// The snapshot the session presents as current: a view over one stored snapshot record
// with change signals, rebound by every recall.
class ISnapshot : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISnapshot() override = default;

    virtual quint16 number() const = 0;
    virtual void setNumber(quint16 number) = 0;
    virtual QString name() const = 0;
    virtual void setName(const QString& name) = 0;
    virtual QString note() const = 0;
    virtual void setNote(const QString& note) = 0;
    virtual bool hasUnsavedChanges() const = 0;
    virtual Kestrune::Core::GpoSnapshotBehaviour gpoSnapshotBehaviour() const = 0;
    virtual void setGpoSnapshotBehaviour(Kestrune::Core::GpoSnapshotBehaviour behaviour) = 0;
    virtual void setData(const std::weak_ptr<ISnapshotData>& data) = 0;

signals:
    void numberChanged();
    void nameChanged();
    void noteChanged();
    void hasUnsavedChangesChanged();
    void gpoSnapshotBehaviourChanged();
};

} // namespace KestruneCore
