/*
 * Writes the three values of an ICopyableValvora to a JSON object and, built from such an object,
 * serves them back through the same interface, looking a key up each time its getter is called.
 */
#include "core/session/ValvoraSerializer.h"

#include "core/session/PresetValueReader.h"

namespace Kestrune::Core {

namespace {
// Writing and reading share these keys: after renaming one, presets stored earlier lack the key
// looked for.
const QString EnabledKey = QStringLiteral("enabled");
const QString BiasKey = QStringLiteral("bias");
const QString DriveKey = QStringLiteral("drive");
} // namespace

ValvoraSerializer::ValvoraSerializer(QJsonObject object)
    : m_object(std::move(object))
{
}

QJsonObject ValvoraSerializer::serialize(const ICopyableValvora& valvora)
{
    QJsonObject object;
    object.insert(EnabledKey, valvora.enabled());
    object.insert(BiasKey, valvora.bias());
    object.insert(DriveKey, double(valvora.drive()));
    return object;
}

bool ValvoraSerializer::enabled() const
{
    return PresetValueReader::boolean(m_object, EnabledKey);
}

int ValvoraSerializer::bias() const
{
    return PresetValueReader::integer(m_object, BiasKey);
}

float ValvoraSerializer::drive() const
{
    return PresetValueReader::real(m_object, DriveKey);
}

} // namespace Kestrune::Core
