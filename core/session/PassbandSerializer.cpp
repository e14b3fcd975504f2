/*
 * Carries the switches and frequencies of a high-pass and a low-pass filter into a JSON object and
 * back. serialize() copies them out of a passband; an instance wraps an object and answers the
 * same interface from it, looking nothing up until a getter asks.
 */
#include "core/session/PassbandSerializer.h"

#include "core/session/PresetValueReader.h"

namespace Kestrune::Core {

namespace {
// Both directions share these keys: with one renamed, an object stored under the old key would no
// longer give its value to the getter.
const QString HighPassEnabledKey = QStringLiteral("highpassEnabled");
const QString LowPassEnabledKey = QStringLiteral("lowpassEnabled");
const QString HighPassFrequencyKey = QStringLiteral("highpassFrequency");
const QString LowPassFrequencyKey = QStringLiteral("lowpassFrequency");
} // namespace

PassbandSerializer::PassbandSerializer(QJsonObject object)
    : m_object(std::move(object))
{
}

QJsonObject PassbandSerializer::serialize(const ICopyablePassband& passband)
{
    QJsonObject object;
    object.insert(HighPassEnabledKey, passband.highPassFilterEnabled());
    object.insert(LowPassEnabledKey, passband.lowPassFilterEnabled());
    object.insert(HighPassFrequencyKey, double(passband.highPassFilterFrequency()));
    object.insert(LowPassFrequencyKey, double(passband.lowPassFilterFrequency()));
    return object;
}

bool PassbandSerializer::highPassFilterEnabled() const
{
    return PresetValueReader::boolean(m_object, HighPassEnabledKey);
}

bool PassbandSerializer::lowPassFilterEnabled() const
{
    return PresetValueReader::boolean(m_object, LowPassEnabledKey);
}

float PassbandSerializer::highPassFilterFrequency() const
{
    return PresetValueReader::real(m_object, HighPassFrequencyKey);
}

float PassbandSerializer::lowPassFilterFrequency() const
{
    return PresetValueReader::real(m_object, LowPassFrequencyKey);
}

} // namespace Kestrune::Core
