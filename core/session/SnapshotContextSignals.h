#pragma once

#include <QObject>

namespace KestruneCore {

// The signals of a snapshot context, for those who follow a snapshot being saved, recalled
// or deleted.
class SnapshotContextSignals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SnapshotContextSignals() override = default;

signals:
    void savingSnapshot();
    void loadingSnapshot();
    void deletingSnapshot();
};

} // namespace KestruneCore
