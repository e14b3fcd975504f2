/*
 * Assembles the facade of a channel output. Panner, audio source and meter facades are made first
 * by their own factories, since the Output takes them in its constructor, and the core signals are
 * linked to the finished facade. All the objects get the caller's parent.
 */
#include "ui/strip/OutputFactory.h"

#include "common/BatchedConnection.h"
#include "core/console/IStereoMeter.h"
#include "core/processing/IOutput.h"
#include "ui/io/IAudioSourceFactory.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/IPanFactory.h"
#include "ui/strip/Output.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

OutputFactory::OutputFactory(IPanFactory* panFactory, IAudioSourceFactory* audioSourceFactory,
                             IMeterFactory* meterFactory, QObject* parent)
    : QObject(parent)
    , m_panFactory(panFactory)
    , m_audioSourceFactory(audioSourceFactory)
    , m_meterFactory(meterFactory)
{
}

Output* OutputFactory::createOutputFor(KestruneCore::IOutput* output, Kestrune::Core::IPanner* panner,
                                       QObject* parent)
{
    Pan* pan = m_panFactory->createPanFor(panner, parent);
    AudioSource* source = m_audioSourceFactory->createAudioSource(output->audioSource(), parent);
    // Null when the meter factory returns null or a facade that is no StereoMeter; the Output is
    // then built without a meter.
    auto* meter = qobject_cast<StereoMeter*>(m_meterFactory->createMeter(output->meter(), parent));
    auto* facade = new Output(output, pan, source, meter, parent);

    // The facade's setters emit nothing, so a bound control learns of changes through these links,
    // even of those it made itself.
    BatchedConnection::connect(output, &KestruneCore::IOutput::trimChanged, facade, &Output::trimChanged);
    BatchedConnection::connect(output, &KestruneCore::IOutput::outputPositionChanged, facade,
                               &Output::outputPositionChanged);
    BatchedConnection::connect(output, &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &Output::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
