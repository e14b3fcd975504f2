#pragma once

#include "core/processing/ICopyableInsert.h"

#include <QJsonObject>

namespace Kestrune::Core {

// An insert of a channel preset (insert A, insert B or the recording insert).
class InsertSerializer : public ICopyableInsert
{
public:
    explicit InsertSerializer(QJsonObject object);

    static QJsonObject serialize(const ICopyableInsert& insert);

    bool enabled() const override;
    float sendTrim() const override;
    float returnTrim() const override;

private:
    const QJsonObject m_object;
};

} // namespace Kestrune::Core
