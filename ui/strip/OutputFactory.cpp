#include "ui/strip/OutputFactory.h"

#include "core/console/IStereoMeter.h"
#include "core/processing/IOutput.h"
#include "ui/io/IAudioSourceFactory.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/IPanFactory.h"
#include "ui/strip/Output.h"

namespace UserInterface {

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
    auto* meter = qobject_cast<StereoMeter*>(m_meterFactory->createMeter(output->meter(), parent));
    auto* facade = new Output(output, pan, source, meter, parent);

    connect(output, &KestruneCore::IOutput::trimChanged, facade, &Output::trimChanged);
    connect(output, &KestruneCore::IOutput::outputPositionChanged, facade, &Output::outputPositionChanged);
    connect(output, &KestruneCore::CoreObject::safeEnabledChanged, facade, &Output::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
