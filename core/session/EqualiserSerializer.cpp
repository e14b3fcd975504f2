/*
 * Stores an equaliser as its enabled flag plus an array of bands, and answers the equaliser
 * interface from that stored form. The array position is the band index in both directions. Band
 * serializers are built together when a band is first asked for and are owned here, so the
 * pointers handed out last as long as this serializer.
 */
#include "core/session/EqualiserSerializer.h"

#include "core/processing/ICopyableEqualiserBand.h"
#include "core/session/EqualiserBandSerializer.h"
#include "core/session/PresetValueReader.h"

#include <QJsonArray>

namespace Kestrune::Core {

namespace {
const QString EnabledKey = QStringLiteral("enabled");
const QString BandsKey = QStringLiteral("bands");
} // namespace

EqualiserSerializer::EqualiserSerializer(QJsonObject object)
    : m_object(std::move(object))
{
}

// Defined here, where EqualiserBandSerializer is complete, because destroying the map's unique_ptr
// values needs the full type.
EqualiserSerializer::~EqualiserSerializer() = default;

QJsonObject EqualiserSerializer::serialize(const ICopyableEqualiser& equaliser)
{
    QJsonObject object;
    object.insert(EnabledKey, equaliser.enabled());
    // A band the source lacks keeps its place as null, so every later band is read back
    // under its own index.
    QJsonArray bands;
    for (quint16 index = 0; index < equaliser.bandCount(); ++index) {
        const ICopyableEqualiserBand* band = equaliser.copyableBand(index);
        bands.append(band ? QJsonValue(EqualiserBandSerializer::serialize(*band)) : QJsonValue());
    }
    object.insert(BandsKey, bands);
    return object;
}

bool EqualiserSerializer::enabled() const
{
    return PresetValueReader::boolean(m_object, EnabledKey);
}

quint16 EqualiserSerializer::bandCount() const
{
    // Null places count too: an array of object, null, object gives 3.
    const QJsonValue bands = m_object.value(BandsKey);
    return bands.isArray() ? static_cast<quint16>(bands.toArray().size()) : 0;
}

const ICopyableEqualiserBand* EqualiserSerializer::copyableBand(quint16 index) const
{
    if (m_bands.empty()) {
        const QJsonArray bands = m_object.value(BandsKey).toArray();
        quint16 position = 0;
        for (const QJsonValue& band : bands) {
            // A non-object gets no map entry but still advances the position: object, null, object
            // fills keys 0 and 2, so index 1 finds nothing and yields null.
            if (band.isObject())
                m_bands.emplace(position, std::make_unique<EqualiserBandSerializer>(band.toObject()));
            ++position;
        }
    }
    const auto found = m_bands.find(index);
    return found != m_bands.end() ? found->second.get() : nullptr;
}

} // namespace Kestrune::Core
