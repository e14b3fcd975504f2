/*
 * Turns single JSON members into typed values by testing the JSON type before converting, with no
 * state kept between calls. Range-checked enumerations build on the integer reader, so both treat
 * a missing key alike.
 */
#include "core/session/PresetValueReader.h"

#include <QDebug>
#include <QJsonValue>

namespace Kestrune::Core {

bool PresetValueReader::boolean(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isBool() && value.toBool();
}

int PresetValueReader::integer(const QJsonObject& object, const QString& key, int whenMissing)
{
    // Looking the key up first keeps a missing key apart from a present one of the wrong type,
    // which must read 0 and not whenMissing.
    const auto found = object.constFind(key);
    if (found == object.constEnd())
        return whenMissing;
    // toInt answers its default for a fraction, an out-of-range number and every other type.
    return found.value().toInt(0);
}

float PresetValueReader::real(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? static_cast<float>(value.toDouble()) : 0.0f;
}

QString PresetValueReader::string(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

int PresetValueReader::enumerationValue(const QJsonObject& object, const QString& key, int last, int whenMissing)
{
    // With last 3 and whenMissing 2, a stored 7 is logged and read as 2, while a stored string has
    // already become 0 and passes the check unlogged.
    const int value = integer(object, key, whenMissing);
    if (value >= 0 && value <= last)
        return value;
    qWarning().noquote() << QStringLiteral("Channel preset: \"%1\" holds %2, not one of 0 to %3; read as %4")
                                .arg(key)
                                .arg(value)
                                .arg(last)
                                .arg(whenMissing);
    return whenMissing;
}

bool PresetValueReader::holdsObject(const QJsonObject& object, const QString& key)
{
    return object.value(key).isObject();
}

} // namespace Kestrune::Core
