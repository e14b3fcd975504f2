/*
 * Stores a keyed dynamics stage as JSON and reads it back as a copy source. The plain values sit
 * directly in the object, while the passband, processor and side chain are nested objects written
 * by their own serializers. On reading, each nested part is wrapped on first request and then
 * kept, so the const getters fill mutable members.
 */
#include "core/session/KeyedDynamicsSerializer.h"

#include "core/io/ISocketRegistry.h"
#include "core/processing/ICopyableDynamicsProcessor.h"
#include "core/processing/ICopyablePassband.h"
#include "core/session/DynamicsProcessorSerializer.h"
#include "core/session/PassbandSerializer.h"
#include "core/session/PresetValueReader.h"
#include "core/session/ReceiverSocketSerializer.h"

namespace Kestrune::Core {

namespace {
const QString EnabledKey = QStringLiteral("enabled");
const QString ModeKey = QStringLiteral("mode");
const QString SideChainEnabledKey = QStringLiteral("sideChainEnabled");
const QString PassbandKey = QStringLiteral("passband");
const QString ProcessorKey = QStringLiteral("processor");
const QString SideChainKey = QStringLiteral("sideChain");

constexpr auto ModeWhenMissing = KestruneCore::KeyedDynamicsMode::Gate;
} // namespace

KeyedDynamicsSerializer::KeyedDynamicsSerializer(QJsonObject object, std::shared_ptr<ISocketRegistry> socketRegistry)
    : m_object(std::move(object))
    , m_socketRegistry(std::move(socketRegistry))
{
}

// Defined here because the header only forward-declares the nested serializers, and unique_ptr
// needs their complete types to delete them.
KeyedDynamicsSerializer::~KeyedDynamicsSerializer() = default;

QJsonObject KeyedDynamicsSerializer::serialize(const ICopyableKeyedDynamics& dynamics)
{
    QJsonObject object;
    object.insert(EnabledKey, dynamics.enabled());
    object.insert(ModeKey, int(dynamics.mode()));
    object.insert(SideChainEnabledKey, dynamics.sideChainEnabled());
    // A part the source lacks gets no key at all, so the matching getter later finds no object and
    // returns null.
    if (const ICopyablePassband* passband = dynamics.copyablePassband())
        object.insert(PassbandKey, PassbandSerializer::serialize(*passband));
    if (const ICopyableDynamicsProcessor* processor = dynamics.copyableProcessor())
        object.insert(ProcessorKey, DynamicsProcessorSerializer::serialize(*processor));
    if (const ICopyableReceiverSocket* sideChain = dynamics.copyableSideChain())
        object.insert(SideChainKey, ReceiverSocketSerializer::serialize(*sideChain, false));
    return object;
}

bool KeyedDynamicsSerializer::enabled() const
{
    return PresetValueReader::boolean(m_object, EnabledKey);
}

KestruneCore::KeyedDynamicsMode KeyedDynamicsSerializer::mode() const
{
    return PresetValueReader::enumeration(m_object, ModeKey, KestruneCore::KeyedDynamicsMode::Ducker, ModeWhenMissing);
}

bool KeyedDynamicsSerializer::sideChainEnabled() const
{
    return PresetValueReader::boolean(m_object, SideChainEnabledKey);
}

const ICopyablePassband* KeyedDynamicsSerializer::copyablePassband() const
{
    // Built once: later calls return the same pointer, which this object owns and which dies with
    // it. Without a stored object nothing is built, and null is returned.
    if (!m_passband && PresetValueReader::holdsObject(m_object, PassbandKey))
        m_passband = std::make_unique<PassbandSerializer>(m_object.value(PassbandKey).toObject());
    return m_passband.get();
}

const ICopyableDynamicsProcessor* KeyedDynamicsSerializer::copyableProcessor() const
{
    if (!m_processor && PresetValueReader::holdsObject(m_object, ProcessorKey))
        m_processor = std::make_unique<DynamicsProcessorSerializer>(m_object.value(ProcessorKey).toObject());
    return m_processor.get();
}

const ICopyableReceiverSocket* KeyedDynamicsSerializer::copyableSideChain() const
{
    // Unlike the other two parts, the side chain is also given the socket registry, which is why
    // this class holds one.
    if (!m_sideChain && PresetValueReader::holdsObject(m_object, SideChainKey))
        m_sideChain = std::make_shared<ReceiverSocketSerializer>(m_object.value(SideChainKey).toObject(),
                                                                 m_socketRegistry);
    return m_sideChain.get();
}

} // namespace Kestrune::Core
