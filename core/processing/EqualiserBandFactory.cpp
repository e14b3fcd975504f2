/*
 * Builds equaliser bands that are ready for use: the band's position decides which types it may
 * take, its meter shares its address, and it is reset before it is announced. The position rules
 * are static, so they can be asked without a factory.
 */
#include "core/processing/EqualiserBandFactory.h"

#include "core/console/IMeterFactory.h"
#include "core/console/IOscAddressBuilder.h"
#include "core/processing/EqualiserBand.h"

namespace KestruneCore {

namespace {
constexpr int LowBand = 0;
constexpr int FirstMidBand = 1;
constexpr int LastMidBand = 2;
constexpr int HighBand = 3;
} // namespace

EqualiserBandFactory::EqualiserBandFactory(std::shared_ptr<IMeterFactory> meterFactory, QObject* parent)
    : IEqualiserBandFactory(parent)
    , m_meterFactory(std::move(meterFactory))
{
}

// A band beyond the four of the console allows no type at all.
std::vector<EqualiserBandType> EqualiserBandFactory::bandTypesForBand(int band)
{
    if (band == LowBand)
        return lowBandTypes();
    if (band >= FirstMidBand && band <= LastMidBand)
        return midBandTypes();
    if (band == HighBand)
        return highBandTypes();
    // With an empty list the setter of the band refuses each type, so such a band keeps the Bell
    // it was constructed with.
    return {};
}

std::vector<EqualiserBandType> EqualiserBandFactory::lowBandTypes()
{
    return {EqualiserBandType::Bell, EqualiserBandType::LowShelf};
}

std::vector<EqualiserBandType> EqualiserBandFactory::midBandTypes()
{
    return {EqualiserBandType::Bell};
}

std::vector<EqualiserBandType> EqualiserBandFactory::highBandTypes()
{
    return {EqualiserBandType::Bell, EqualiserBandType::HighShelf};
}

IEqualiserBand* EqualiserBandFactory::createEqualiserBand(IOscAddressBuilder* bandBuilder, IConsoleState* consoleState,
                                                          quint16 channelNumber, ChannelType channelType,
                                                          quint8 bandNumber, QObject* parent)
{
    // Built once, so that the band and its meter are sure to get the same address.
    const Common::OscAddress address = bandBuilder->build();
    auto* band = new EqualiserBand(consoleState, address, bandBuilder->engineChannelId(), channelNumber, channelType,
                                   bandNumber, m_meterFactory->createMeter(address), bandTypesForBand(bandNumber),
                                   parent);
    // Has to come before the signal: a fresh band has no name yet, and listeners should meet it
    // with the name and frequency of its position.
    band->setDefaults();
    emit equaliserBandCreated(band);
    return band;
}

} // namespace KestruneCore
