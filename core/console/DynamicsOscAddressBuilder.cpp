/*
 * Hands out address builders for the dynamics section of one channel, all rooted at the base
 * address plus the dynamics word. Each accessor call creates a new builder with this object as its
 * QObject parent, so it is deleted along with this object at the latest.
 */
#include "core/console/DynamicsOscAddressBuilder.h"

#include "core/console/DynamicsProcessorOscAddressBuilder.h"
#include "core/console/PassbandOscAddressBuilder.h"

namespace KestruneCore {

namespace {
const QString DynamicsWord = QStringLiteral("dynamics");
// The placeholder is filled by arg, which returns a new string and leaves this constant unchanged.
const QString BandWord = QStringLiteral("band/%1");
constexpr quint16 FirstMultiBandBand = 0;
// Band numbers do not follow the accessor order: the second multi-band processor is band 2 and the
// third is band 1.
constexpr quint16 SecondMultiBandBand = 2;
constexpr quint16 ThirdMultiBandBand = 1;
constexpr quint16 KeyedBand = 3;
} // namespace

DynamicsOscAddressBuilder::DynamicsOscAddressBuilder(quint16 id, const Common::OscAddress& base, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_base(base)
{
}

quint16 DynamicsOscAddressBuilder::engineChannelId() const
{
    return m_id;
}

Common::OscAddress DynamicsOscAddressBuilder::build()
{
    return Common::OscAddress(m_base, DynamicsWord);
}

IDynamicsProcessorOscAddressBuilder* DynamicsOscAddressBuilder::firstMultiBandAddressBuilder()
{
    return processorBuilder(FirstMultiBandBand);
}

IDynamicsProcessorOscAddressBuilder* DynamicsOscAddressBuilder::secondMultiBandAddressBuilder()
{
    return processorBuilder(SecondMultiBandBand);
}

IDynamicsProcessorOscAddressBuilder* DynamicsOscAddressBuilder::thirdMultiBandAddressBuilder()
{
    return processorBuilder(ThirdMultiBandBand);
}

IPassbandOscAddressBuilder* DynamicsOscAddressBuilder::multiBandPassbandAddressBuilder()
{
    // The multi-band passband is addressed through band/0 and band/1, the words of the first and
    // third processors.
    return new PassbandOscAddressBuilder(m_id, build(), BandWord.arg(FirstMultiBandBand),
                                         BandWord.arg(ThirdMultiBandBand), this);
}

IDynamicsProcessorOscAddressBuilder* DynamicsOscAddressBuilder::keyedAddressBuilder()
{
    return processorBuilder(KeyedBand);
}

IPassbandOscAddressBuilder* DynamicsOscAddressBuilder::keyedPassbandAddressBuilder()
{
    // The keyed passband pairs its own band/3 with band/2, a word the second multi-band processor
    // also uses.
    return new PassbandOscAddressBuilder(m_id, build(), BandWord.arg(KeyedBand), BandWord.arg(SecondMultiBandBand),
                                         this);
}

IDynamicsProcessorOscAddressBuilder* DynamicsOscAddressBuilder::processorBuilder(quint16 band)
{
    // The band goes in both as a number and as an address word, so 3 is passed along with band/3.
    return new DynamicsProcessorOscAddressBuilder(m_id, band, build(), BandWord.arg(band), this);
}

} // namespace KestruneCore
