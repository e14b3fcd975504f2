/*
 * Builds the OSC address of a channel's equaliser and makes the child builders for its bands and
 * pass filters. Bands are handed out in sequence from a counter, so the order of calls decides
 * which band a caller gets.
 */
#include "core/console/EqualiserOscAddressBuilder.h"

#include "core/console/OscAddressBuilder.h"
#include "core/console/PassbandOscAddressBuilder.h"

namespace KestruneCore {

namespace {
const QString EqualiserWord = QStringLiteral("eq");
const QString BandWord = QStringLiteral("band");
// The numbers run against the argument order used below: high-pass is 1, low-pass is 0.
const QString HighPassFilterWord = QStringLiteral("filters/band/1");
const QString LowPassFilterWord = QStringLiteral("filters/band/0");
} // namespace

EqualiserOscAddressBuilder::EqualiserOscAddressBuilder(quint16 id, const Common::OscAddress& base, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_base(base)
{
}

quint16 EqualiserOscAddressBuilder::engineChannelId() const
{
    return m_id;
}

Common::OscAddress EqualiserOscAddressBuilder::build()
{
    return Common::OscAddress(m_base, EqualiserWord);
}

IOscAddressBuilder* EqualiserOscAddressBuilder::createNextEqualiserBandAddressBuilder()
{
    // Raised before use: from -1, the first call yields band 0 and the second band 1.
    ++m_bandCounter;
    return new OscAddressBuilder(m_id, Common::OscAddress(build(), BandWord), QString::number(m_bandCounter), this);
}

IPassbandOscAddressBuilder* EqualiserOscAddressBuilder::createPassbandAddressBuilder()
{
    return new PassbandOscAddressBuilder(m_id, m_base, HighPassFilterWord, LowPassFilterWord, this);
}

} // namespace KestruneCore
