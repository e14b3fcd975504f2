/*
 * Assembles the scene's equaliser from parts made by three other factories. The pass band, the
 * bands and the output come first, since the Equaliser takes them in its constructor and offers
 * them as CONSTANT properties. The core's signals are connected last, once their receiver exists.
 */
#include "ui/strip/EqualiserFactory.h"

#include "common/BatchedConnection.h"
#include "core/processing/IEqualiser.h"
#include "ui/io/IAudioSourceFactory.h"
#include "ui/strip/Equaliser.h"
#include "ui/strip/IEqualiserBandsFactory.h"
#include "ui/strip/IPassbandFactory.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

EqualiserFactory::EqualiserFactory(IPassbandFactory* passbandFactory, IEqualiserBandsFactory* bandsFactory,
                                   IAudioSourceFactory* audioSourceFactory, QObject* parent)
    : QObject(parent)
    , m_passbandFactory(passbandFactory)
    , m_bandsFactory(bandsFactory)
    , m_audioSourceFactory(audioSourceFactory)
{
}

Equaliser* EqualiserFactory::createEqualiserFor(KestruneCore::IEqualiser* equaliser, QObject* parent)
{
    // The core equaliser is dereferenced at once, so it must not be null.
    Passband* passband = m_passbandFactory->createPassbandFor(equaliser->passband(), parent);
    EqualiserBands* bands = m_bandsFactory->createEqualiserBandsFor(equaliser, parent);
    AudioSource* outputSignals = m_audioSourceFactory->createAudioSource(equaliser->outputSignals(), parent);
    auto* facade = new Equaliser(equaliser, passband, bands, outputSignals, parent);

    BatchedConnection::connect(equaliser, &KestruneCore::IEqualiser::enabledChanged, facade,
                               &Equaliser::enabledChanged);
    // This signal is named through CoreObject, so the core equaliser has to be usable as one.
    BatchedConnection::connect(equaliser, &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &Equaliser::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
