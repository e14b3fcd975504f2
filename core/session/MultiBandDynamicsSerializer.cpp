/*
 * Stores a multiband dynamics stage as JSON, with a nested passband and a fixed-length array of
 * processors, and reads it back as a copy source. Nested parts are wrapped on first request and
 * kept in mutable members, so repeated calls return the same pointers, owned by this object.
 */
#include "core/session/MultiBandDynamicsSerializer.h"

#include "core/processing/ICopyableDynamicsProcessor.h"
#include "core/processing/ICopyablePassband.h"
#include "core/session/DynamicsProcessorSerializer.h"
#include "core/session/PassbandSerializer.h"
#include "core/session/PresetValueReader.h"

#include <QJsonArray>

namespace Kestrune::Core {

namespace {
const QString EnabledKey = QStringLiteral("enabled");
const QString ModeKey = QStringLiteral("mode");
const QString PassbandKey = QStringLiteral("passband");
const QString ProcessorsKey = QStringLiteral("processors");
} // namespace

MultiBandDynamicsSerializer::MultiBandDynamicsSerializer(QJsonObject object)
    : m_object(std::move(object))
{
}

// Kept in this source file, where the types behind the unique_ptr members are complete.
MultiBandDynamicsSerializer::~MultiBandDynamicsSerializer() = default;

QJsonObject MultiBandDynamicsSerializer::serialize(const ICopyableMultiBandDynamics& dynamics)
{
    QJsonObject object;
    object.insert(EnabledKey, dynamics.enabled());
    object.insert(ModeKey, int(dynamics.mode()));
    // Without a passband the key is left out, whereas a missing processor is written as null.
    if (const ICopyablePassband* passband = dynamics.copyablePassband())
        object.insert(PassbandKey, PassbandSerializer::serialize(*passband));
    // A processor the source lacks keeps its place as null, so the others keep their index.
    QJsonArray processors;
    for (quint8 index = 0; index < ProcessorCount; ++index) {
        const ICopyableDynamicsProcessor* processor = dynamics.processor(index);
        processors.append(processor ? QJsonValue(DynamicsProcessorSerializer::serialize(*processor)) : QJsonValue());
    }
    object.insert(ProcessorsKey, processors);
    return object;
}

bool MultiBandDynamicsSerializer::enabled() const
{
    return PresetValueReader::boolean(m_object, EnabledKey);
}

KestruneCore::MultiBandDynamicsMode MultiBandDynamicsSerializer::mode() const
{
    return PresetValueReader::enumeration(m_object, ModeKey, KestruneCore::MultiBandDynamicsMode::DeEsser);
}

const ICopyablePassband* MultiBandDynamicsSerializer::copyablePassband() const
{
    if (!m_passband && PresetValueReader::holdsObject(m_object, PassbandKey))
        m_passband = std::make_unique<PassbandSerializer>(m_object.value(PassbandKey).toObject());
    return m_passband.get();
}

const ICopyableDynamicsProcessor* MultiBandDynamicsSerializer::processor(quint8 index) const
{
    // Must come first, since the index goes straight into the fixed-size array below.
    if (index >= ProcessorCount)
        return nullptr;
    // A reference to the slot, so that the assignment below fills the cache itself.
    std::unique_ptr<DynamicsProcessorSerializer>& kept = m_processors[index];
    if (!kept) {
        const QJsonArray processors = m_object.value(ProcessorsKey).toArray();
        // A shorter array, a missing key or a null entry all give null. For [object, null,
        // object], index 1 gives null and index 2 still gives the third processor.
        if (index < processors.size() && processors.at(index).isObject())
            kept = std::make_unique<DynamicsProcessorSerializer>(processors.at(index).toObject());
    }
    return kept.get();
}

} // namespace Kestrune::Core
