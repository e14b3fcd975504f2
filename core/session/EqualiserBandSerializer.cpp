/*
 * Turns one equaliser band into a JSON object for a channel preset and presents such an object as
 * a band again. The writer takes its values through the ICopyableEqualiserBand interface, so a
 * band read from a preset can itself be serialized. Reading is lazy: the constructor only keeps
 * the object, and each getter looks up its own key through PresetValueReader on every call. Writer
 * and getters share one set of key constants, which keeps the two directions in step.
 */
#include "core/session/EqualiserBandSerializer.h"

#include "core/session/PresetValueReader.h"

namespace Kestrune::Core {

namespace {
// These strings are the stored format: changing one leaves the values of already saved presets
// under a key that the getters no longer look up.
const QString NameKey = QStringLiteral("name");
const QString FrequencyKey = QStringLiteral("frequency");
const QString GainKey = QStringLiteral("gain");
const QString QValueKey = QStringLiteral("qValue");
const QString TypeKey = QStringLiteral("type");
const QString DynamicEnabledKey = QStringLiteral("dynamicEnabled");
const QString DynamicModeKey = QStringLiteral("dynamicMode");
const QString DynamicThresholdKey = QStringLiteral("dynamicThreshold");
const QString DynamicRatioKey = QStringLiteral("dynamicRatio");
const QString DynamicAttackKey = QStringLiteral("dynamicAttack");
const QString DynamicReleaseKey = QStringLiteral("dynamicRelease");
} // namespace

EqualiserBandSerializer::EqualiserBandSerializer(QJsonObject object)
    : m_object(std::move(object))
{
}

QJsonObject EqualiserBandSerializer::serialize(const ICopyableEqualiserBand& band)
{
    QJsonObject object;
    object.insert(NameKey, band.name());
    object.insert(FrequencyKey, band.frequency());
    // A float widens to double without loss, so the number put into the object equals the band's
    // own.
    object.insert(GainKey, double(band.gain()));
    object.insert(QValueKey, double(band.getQValue()));
    // Stored as the enumerator's number, like the dynamics mode below, so renumbering either enum
    // would change what saved presets mean.
    object.insert(TypeKey, int(band.bandType()));
    object.insert(DynamicEnabledKey, band.dynamicsEnabled());
    object.insert(DynamicModeKey, int(band.dynamicsMode()));
    object.insert(DynamicThresholdKey, double(band.dynamicsThreshold()));
    object.insert(DynamicRatioKey, double(band.dynamicsRatio()));
    object.insert(DynamicAttackKey, double(band.dynamicsAttack()));
    object.insert(DynamicReleaseKey, double(band.dynamicsRelease()));
    return object;
}

QString EqualiserBandSerializer::name() const
{
    return PresetValueReader::string(m_object, NameKey);
}

float EqualiserBandSerializer::gain() const
{
    return PresetValueReader::real(m_object, GainKey);
}

int EqualiserBandSerializer::frequency() const
{
    return PresetValueReader::integer(m_object, FrequencyKey);
}

float EqualiserBandSerializer::getQValue() const
{
    return PresetValueReader::real(m_object, QValueKey);
}

KestruneCore::EqualiserBandType EqualiserBandSerializer::bandType() const
{
    return PresetValueReader::enumeration(m_object, TypeKey, KestruneCore::EqualiserBandType::HighShelf);
}

bool EqualiserBandSerializer::dynamicsEnabled() const
{
    return PresetValueReader::boolean(m_object, DynamicEnabledKey);
}

EqualiserBandDynamicsMode EqualiserBandSerializer::dynamicsMode() const
{
    return PresetValueReader::enumeration(m_object, DynamicModeKey, EqualiserBandDynamicsMode::Under);
}

float EqualiserBandSerializer::dynamicsThreshold() const
{
    return PresetValueReader::real(m_object, DynamicThresholdKey);
}

float EqualiserBandSerializer::dynamicsRatio() const
{
    return PresetValueReader::real(m_object, DynamicRatioKey);
}

float EqualiserBandSerializer::dynamicsAttack() const
{
    return PresetValueReader::real(m_object, DynamicAttackKey);
}

float EqualiserBandSerializer::dynamicsRelease() const
{
    return PresetValueReader::real(m_object, DynamicReleaseKey);
}

} // namespace Kestrune::Core
