#pragma once

#include <QObject>

#include <memory>

namespace KestruneCore {
class ISnapshotData;
}

namespace UserInterface {

class SnapshotDetail;

// Makes the list entry of one stored snapshot; any change of the record notifies every
// property of the entry.
class SnapshotDetailFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    SnapshotDetail* createSnapshotDetail(const std::weak_ptr<KestruneCore::ISnapshotData>& data, QObject* parent);
};

} // namespace UserInterface
