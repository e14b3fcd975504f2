#include "core/session/PresetValueReader.h"

#include <QJsonValue>

namespace Kestrune::Core {

bool PresetValueReader::boolean(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isBool() && value.toBool();
}

int PresetValueReader::integer(const QJsonObject& object, const QString& key, int whenMissing)
{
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

bool PresetValueReader::holdsObject(const QJsonObject& object, const QString& key)
{
    return object.value(key).isObject();
}

} // namespace Kestrune::Core
