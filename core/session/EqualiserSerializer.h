#pragma once

#include "core/processing/ICopyableEqualiser.h"

#include <QJsonObject>

#include <map>
#include <memory>

namespace Kestrune::Core {

class EqualiserBandSerializer;

// The equaliser of a channel preset with its bands; element i of "bands" is band i.
class EqualiserSerializer : public ICopyableEqualiser
{
public:
    explicit EqualiserSerializer(QJsonObject object);
    ~EqualiserSerializer() override;

    static QJsonObject serialize(const ICopyableEqualiser& equaliser);

    bool enabled() const override;
    quint16 bandCount() const override;
    // Null when the element at the index is not an object or the index is past the end.
    const ICopyableEqualiserBand* copyableBand(quint16 index) const override;

private:
    const QJsonObject m_object;
    mutable std::map<quint16, std::unique_ptr<EqualiserBandSerializer>> m_bands;
};

} // namespace Kestrune::Core
