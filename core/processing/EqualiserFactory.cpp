/*
 * Assembles a channel's equaliser from parts that other factories make. One address builder serves
 * the bands, the pass-band and the output, and also supplies the engine channel id. The parts come
 * first, because the equaliser takes them in its constructor and cannot exchange them later. The
 * finished equaliser is reset and only then announced.
 */
#include "core/processing/EqualiserFactory.h"

#include "core/console/IEqualiserOscAddressBuilder.h"
#include "core/console/IMeterFactory.h"
#include "core/io/IAudioSource.h"
#include "core/io/IAudioSourceFactory.h"
#include "core/processing/Equaliser.h"
#include "core/processing/IEqualiserBandsFactory.h"
#include "core/processing/IPassbandFactory.h"

namespace Kestrune::Core {

EqualiserFactory::EqualiserFactory(KestruneCore::IEqualiserBandsFactory* bandsFactory,
                                   KestruneCore::IPassbandFactory* passbandFactory,
                                   std::shared_ptr<KestruneCore::IMeterFactory> meterFactory,
                                   std::shared_ptr<IAudioSourceFactory> audioSourceFactory, QObject* parent)
    : IEqualiserFactory(parent)
    , m_bandsFactory(bandsFactory)
    , m_passbandFactory(passbandFactory)
    , m_meterFactory(std::move(meterFactory))
    , m_audioSourceFactory(std::move(audioSourceFactory))
{
}

// The output sockets are not stored: they carry no meter reading and no settings.
KestruneCore::IEqualiser* EqualiserFactory::createEqualiser(KestruneCore::IEqualiserOscAddressBuilder* builder,
                                                            KestruneCore::IConsoleState* consoleState,
                                                            quint16 channelNumber, KestruneCore::ChannelType channelType,
                                                            KestruneCore::IInternalSocketInfo* socketInfo,
                                                            QObject* parent)
{
    // The bands and the pass-band are given the same parent as the equaliser, which makes them its
    // siblings and not its children.
    std::vector<KestruneCore::IEqualiserBand*> bands =
        m_bandsFactory->createBands(builder, consoleState, channelNumber, channelType, parent);
    KestruneCore::IPassband* passband =
        m_passbandFactory->createPassband(consoleState, KestruneCore::PassbandType::ChannelFilters, channelNumber,
                                          channelType, builder->createPassbandAddressBuilder(), parent);
    // One disabled meter fills both meter arguments of the audio source.
    const std::shared_ptr<KestruneCore::IMeter> meter = m_meterFactory->createDisabledMeter();
    std::unique_ptr<IAudioSource> outputSignals = m_audioSourceFactory->createAudioSource(
        builder->build(), InternalSocketType::Equaliser, socketInfo, meter, meter, DataLoadScope::NotStored);

    auto* equaliser = new KestruneCore::Equaliser(consoleState, builder->engineChannelId(), channelNumber, channelType,
                                                  bands, passband, std::move(outputSignals), parent);
    // Switches the equaliser off before listeners hear of it. The call does not reach the bands;
    // EqualiserBandFactory has already reset those when it built them.
    equaliser->setDefaults();
    emit equaliserCreated(equaliser);
    return equaliser;
}

} // namespace Kestrune::Core
