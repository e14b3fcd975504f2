#pragma once

#include "ui/session/GpioSnapshotBehaviourTypeClass.h"

#include <QObject>
#include <QString>

#include <memory>

namespace KestruneCore {
class ISnapshotData;
}

namespace UserInterface {

// One stored snapshot as the snapshot list shows it. Once the record is gone it reads 0,
// empty texts and false, and ignores writes.
class SnapshotDetail : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int indexInSession READ indexInSession NOTIFY indexInSessionChanged)
    Q_PROPERTY(int number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY unsavedChangesChanged)
    Q_PROPERTY(Kestrune::UI::GpioSnapshotBehaviourTypeClass::GpoSnapshotTrigger gpoSnapshotBehaviour READ
                   gpoSnapshotBehaviour WRITE setGpoSnapshotBehaviour NOTIFY gpoSnapshotBehaviourChanged)

public:
    SnapshotDetail(const std::weak_ptr<KestruneCore::ISnapshotData>& data, QObject* parent);

    // The snapshot number: index in session and number are one value.
    int indexInSession() const;
    void setIndexInSession(int index);
    int number() const;
    // Numbers are 16-bit: only the low 16 bits reach the record.
    void setNumber(int number);
    QString name() const;
    void setName(const QString& name);
    QString note() const;
    void setNote(const QString& note);
    bool hasUnsavedChanges() const;
    Kestrune::UI::GpioSnapshotBehaviourTypeClass::GpoSnapshotTrigger gpoSnapshotBehaviour() const;
    // Only the low 8 bits reach the record.
    void setGpoSnapshotBehaviour(Kestrune::UI::GpioSnapshotBehaviourTypeClass::GpoSnapshotTrigger behaviour);

signals:
    void indexInSessionChanged();
    void nameChanged();
    void noteChanged();
    void numberChanged();
    void unsavedChangesChanged();
    void gpoSnapshotBehaviourChanged();

private:
    std::weak_ptr<KestruneCore::ISnapshotData> m_data;
};

} // namespace UserInterface
