/*
 * Stores the settings of a dynamics processor as a flat JSON object and answers as a copy source
 * over such an object. Writing and reading share the key constants above the class code, so a
 * changed key affects both sides and leaves presets saved under the old key unmatched. Nothing is
 * cached: each getter looks its value up again in the stored object.
 */
#include "core/session/DynamicsProcessorSerializer.h"

#include "core/session/PresetValueReader.h"

namespace Kestrune::Core {

namespace {
const QString EnabledKey = QStringLiteral("enabled");
const QString GainKey = QStringLiteral("gain");
const QString RangeKey = QStringLiteral("range");
const QString ThresholdKey = QStringLiteral("threshold");
const QString KneeKey = QStringLiteral("knee");
const QString RatioKey = QStringLiteral("ratio");
const QString AttackKey = QStringLiteral("attack");
const QString ReleaseKey = QStringLiteral("release");
const QString HoldKey = QStringLiteral("hold");
} // namespace

DynamicsProcessorSerializer::DynamicsProcessorSerializer(QJsonObject object)
    : m_object(std::move(object))
{
}

// Returns the bare object without a key naming it, so placing it inside a larger preset is up to
// the caller.
QJsonObject DynamicsProcessorSerializer::serialize(const ICopyableDynamicsProcessor& processor)
{
    QJsonObject object;
    object.insert(EnabledKey, processor.enabled());
    // Widening a float to double is exact, so this step loses no precision.
    object.insert(GainKey, double(processor.gain()));
    object.insert(RangeKey, double(processor.range()));
    object.insert(ThresholdKey, double(processor.threshold()));
    // The knee is an integer, unlike the other numeric settings, and knee() reads it back as one.
    object.insert(KneeKey, processor.knee());
    object.insert(RatioKey, double(processor.ratio()));
    object.insert(AttackKey, double(processor.attack()));
    object.insert(ReleaseKey, double(processor.release()));
    object.insert(HoldKey, double(processor.hold()));
    return object;
}

bool DynamicsProcessorSerializer::listen() const
{
    // serialize() writes no listen state, so the answer is false whatever the stored object holds.
    return false;
}

bool DynamicsProcessorSerializer::enabled() const
{
    return PresetValueReader::boolean(m_object, EnabledKey);
}

float DynamicsProcessorSerializer::gain() const
{
    return PresetValueReader::real(m_object, GainKey);
}

float DynamicsProcessorSerializer::range() const
{
    return PresetValueReader::real(m_object, RangeKey);
}

float DynamicsProcessorSerializer::threshold() const
{
    return PresetValueReader::real(m_object, ThresholdKey);
}

int DynamicsProcessorSerializer::knee() const
{
    return PresetValueReader::integer(m_object, KneeKey);
}

float DynamicsProcessorSerializer::ratio() const
{
    return PresetValueReader::real(m_object, RatioKey);
}

float DynamicsProcessorSerializer::attack() const
{
    return PresetValueReader::real(m_object, AttackKey);
}

float DynamicsProcessorSerializer::release() const
{
    return PresetValueReader::real(m_object, ReleaseKey);
}

float DynamicsProcessorSerializer::hold() const
{
    return PresetValueReader::real(m_object, HoldKey);
}

} // namespace Kestrune::Core
