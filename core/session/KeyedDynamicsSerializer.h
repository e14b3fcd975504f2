#pragma once

#include "core/processing/ICopyableKeyedDynamics.h"

#include <QJsonObject>

#include <memory>

namespace Kestrune::Core {

class DynamicsProcessorSerializer;
class ISocketRegistry;
class PassbandSerializer;
class ReceiverSocketSerializer;

// The keyed dynamics of a channel preset: its key filter, its processor and the route of
// its side chain.
class KeyedDynamicsSerializer : public ICopyableKeyedDynamics
{
public:
    KeyedDynamicsSerializer(QJsonObject object, std::shared_ptr<ISocketRegistry> socketRegistry);
    ~KeyedDynamicsSerializer() override;

    static QJsonObject serialize(const ICopyableKeyedDynamics& dynamics);

    bool enabled() const override;
    // A preset without a mode is a gate.
    KestruneCore::KeyedDynamicsMode mode() const override;
    bool sideChainEnabled() const override;
    const ICopyablePassband* copyablePassband() const override;
    const ICopyableDynamicsProcessor* copyableProcessor() const override;
    const ICopyableReceiverSocket* copyableSideChain() const override;

private:
    const QJsonObject m_object;
    const std::shared_ptr<ISocketRegistry> m_socketRegistry;
    mutable std::unique_ptr<PassbandSerializer> m_passband;
    mutable std::unique_ptr<DynamicsProcessorSerializer> m_processor;
    mutable std::shared_ptr<ReceiverSocketSerializer> m_sideChain;
};

} // namespace Kestrune::Core
