/*
 * Creates the bands of one equaliser in a loop, asking the address builder for one band builder on
 * each pass and handing it to the band factory. One request per pass keeps the band numbers in
 * step with the order of the addresses.
 */
#include "core/processing/EqualiserBandsFactory.h"

#include "core/console/IConsoleSettings.h"
#include "core/console/IEqualiserOscAddressBuilder.h"
#include "core/processing/IEqualiserBandFactory.h"

namespace KestruneCore {

EqualiserBandsFactory::EqualiserBandsFactory(std::shared_ptr<Kestrune::Core::IConsoleSettings> settings,
                                             IEqualiserBandFactory* bandFactory, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_bandFactory(bandFactory)
{
}

std::vector<IEqualiserBand*> EqualiserBandsFactory::createBands(IEqualiserOscAddressBuilder* builder,
                                                                IConsoleState* consoleState, quint16 channelNumber,
                                                                ChannelType channelType, QObject* parent) const
{
    std::vector<IEqualiserBand*> bands;
    // The count is read anew for every band, as the settings give it.
    for (unsigned short band = 0; band < m_settings->numberOfEqualiserBands(); ++band) {
        // With a count of 4 the bands get the numbers 0 to 3 and the same places in the vector.
        // Equaliser relies on that match, as its copy uses a band's number as an index.
        bands.push_back(m_bandFactory->createEqualiserBand(builder->createNextEqualiserBandAddressBuilder(),
                                                           consoleState, channelNumber, channelType,
                                                           static_cast<quint8>(band), parent));
    }
    return bands;
}

} // namespace KestruneCore
