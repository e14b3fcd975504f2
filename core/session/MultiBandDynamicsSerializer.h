#pragma once

#include "core/processing/ICopyableMultiBandDynamics.h"

#include <QJsonObject>

#include <array>
#include <memory>

namespace Kestrune::Core {

class DynamicsProcessorSerializer;
class PassbandSerializer;

// The multiband dynamics of a channel preset: its filter pair and its three processors.
class MultiBandDynamicsSerializer : public ICopyableMultiBandDynamics
{
public:
    static constexpr quint8 ProcessorCount = 3;

    explicit MultiBandDynamicsSerializer(QJsonObject object);
    ~MultiBandDynamicsSerializer() override;

    static QJsonObject serialize(const ICopyableMultiBandDynamics& dynamics);

    bool enabled() const override;
    KestruneCore::MultiBandDynamicsMode mode() const override;
    const ICopyablePassband* copyablePassband() const override;
    // Null above 2, whatever the preset holds.
    const ICopyableDynamicsProcessor* processor(quint8 index) const override;

private:
    const QJsonObject m_object;
    mutable std::unique_ptr<PassbandSerializer> m_passband;
    mutable std::array<std::unique_ptr<DynamicsProcessorSerializer>, ProcessorCount> m_processors;
};

} // namespace Kestrune::Core
