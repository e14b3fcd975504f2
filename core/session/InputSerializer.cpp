/*
 * Stores an input stage as a flat JSON object and reads such an object back through the same
 * ICopyableInput interface, so that a preset can stand in wherever an input stage is copied from.
 * Each getter looks its key up in the held object on every call; nothing is cached.
 */
#include "core/session/InputSerializer.h"

#include "core/session/PresetValueReader.h"

namespace Kestrune::Core {

namespace {
// Writing and reading share these names. Changing one makes values in presets already stored under
// the old name unreachable.
const QString TrimKey = QStringLiteral("trim");
const QString PolarityKey = QStringLiteral("polarity");
const QString DelayKey = QStringLiteral("delay");
const QString DelayEnabledKey = QStringLiteral("delayEnabled");
const QString GainTrackingKey = QStringLiteral("gainTracking");
const QString WidthKey = QStringLiteral("width");
const QString BalanceKey = QStringLiteral("balance");
} // namespace

InputSerializer::InputSerializer(QJsonObject object)
    : m_object(std::move(object))
{
}

QJsonObject InputSerializer::serialize(const ICopyableInput& input)
{
    QJsonObject object;
    object.insert(TrimKey, double(input.trim()));
    // Stored as the enumerator's number, so renumbering InputPolarity would change the meaning of
    // stored presets.
    object.insert(PolarityKey, int(input.polarity()));
    object.insert(DelayKey, double(input.delay()));
    object.insert(DelayEnabledKey, input.delayEnabled());
    object.insert(GainTrackingKey, input.gainTrackingEnabled());
    object.insert(WidthKey, double(input.width()));
    object.insert(BalanceKey, double(input.balance()));
    return object;
}

float InputSerializer::trim() const
{
    return PresetValueReader::real(m_object, TrimKey);
}

float InputSerializer::delay() const
{
    return PresetValueReader::real(m_object, DelayKey);
}

bool InputSerializer::delayEnabled() const
{
    return PresetValueReader::boolean(m_object, DelayEnabledKey);
}

float InputSerializer::balance() const
{
    return PresetValueReader::real(m_object, BalanceKey);
}

float InputSerializer::width() const
{
    return PresetValueReader::real(m_object, WidthKey);
}

bool InputSerializer::gainTrackingEnabled() const
{
    return PresetValueReader::boolean(m_object, GainTrackingKey);
}

KestruneCore::InputPolarity InputSerializer::polarity() const
{
    return PresetValueReader::enumeration(m_object, PolarityKey, KestruneCore::InputPolarity::RightReversed);
}

} // namespace Kestrune::Core
