#pragma once

#include "core/session/ISnapshot.h"

#include <mutex>

namespace KestruneCore {

// Presents the record it was last bound to; answers defaults while unbound or once the
// record is gone. Owns nothing: the record belongs to the snapshot repository.
class Snapshot : public ISnapshot
{
    Q_OBJECT

public:
    explicit Snapshot(QObject* parent = nullptr);

    quint16 number() const override;
    void setNumber(quint16 number) override;
    QString name() const override;
    void setName(const QString& name) override;
    QString note() const override;
    void setNote(const QString& note) override;
    bool hasUnsavedChanges() const override;
    Kestrune::Core::GpoSnapshotBehaviour gpoSnapshotBehaviour() const override;
    void setGpoSnapshotBehaviour(Kestrune::Core::GpoSnapshotBehaviour behaviour) override;
    void setData(const std::weak_ptr<ISnapshotData>& data) override;

private:
    // The bound record, taken under the lock: a recall rebinds on its worker while plug-ins
    // read the current number from their own thread.
    std::shared_ptr<ISnapshotData> boundData() const;

    mutable std::mutex m_dataMutex;
    std::weak_ptr<ISnapshotData> m_data;
};

} // namespace KestruneCore
