/*
 * Stores an insert's switch and its two trims as a flat JSON object, and reads them back through
 * ICopyableInsert on each call.
 */
#include "core/session/InsertSerializer.h"

#include "core/session/PresetValueReader.h"

namespace Kestrune::Core {

namespace {
// These names are the stored format: a renamed key no longer finds the value in a preset written
// before.
const QString EnabledKey = QStringLiteral("enabled");
const QString SendTrimKey = QStringLiteral("sendTrim");
const QString ReturnTrimKey = QStringLiteral("returnTrim");
} // namespace

InsertSerializer::InsertSerializer(QJsonObject object)
    : m_object(std::move(object))
{
}

QJsonObject InsertSerializer::serialize(const ICopyableInsert& insert)
{
    QJsonObject object;
    object.insert(EnabledKey, insert.enabled());
    // Widened to double, the number type of QJsonValue; the getter returns a float again.
    object.insert(SendTrimKey, double(insert.sendTrim()));
    object.insert(ReturnTrimKey, double(insert.returnTrim()));
    return object;
}

bool InsertSerializer::enabled() const
{
    return PresetValueReader::boolean(m_object, EnabledKey);
}

float InsertSerializer::sendTrim() const
{
    return PresetValueReader::real(m_object, SendTrimKey);
}

float InsertSerializer::returnTrim() const
{
    return PresetValueReader::real(m_object, ReturnTrimKey);
}

} // namespace Kestrune::Core
