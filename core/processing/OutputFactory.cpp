/*
 * Assembles an output from parts made by two other factories. The address builder supplies one
 * address, which the meter, the audio source and the output all receive. The meter is made first
 * because the source takes its side meters, then both go into the new output, which is announced
 * by a signal and returned.
 */
#include "core/processing/OutputFactory.h"

#include "core/console/ILcrMeter.h"
#include "core/console/IMeterFactory.h"
#include "core/console/IOutputOscAddressBuilder.h"
#include "core/io/IAudioSourceFactory.h"
#include "core/io/ILcrAudioSource.h"
#include "core/processing/BlockLoadScope.h"
#include "core/processing/Output.h"

namespace KestruneCore {

OutputFactory::OutputFactory(std::shared_ptr<Kestrune::Core::IAudioSourceFactory> audioSourceFactory,
                             std::shared_ptr<IMeterFactory> meterFactory, QObject* parent)
    : IOutputFactory(parent)
    , m_audioSourceFactory(std::move(audioSourceFactory))
    , m_meterFactory(std::move(meterFactory))
{
}

IOutput* OutputFactory::createOutput(IConsoleState* consoleState, IOutputOscAddressBuilder* builder,
                                     quint16 channelNumber, ChannelType channelType, IInternalSocketInfo* socketInfo,
                                     QObject* parent)
{
    // The builder is used unchecked, so it must not be null.
    const Common::OscAddress address = builder->build();
    const quint16 engineChannelId = builder->engineChannelId();
    // The output derives its own scope from the same channel type, so source and output agree.
    const Kestrune::Core::DataLoadScope scope = blockLoadScope(channelType);

    std::shared_ptr<IStereoMeter> meter;
    std::unique_ptr<Kestrune::Core::IAudioSource> source;
    if (channelType == ChannelType::Master) {
        // Kept under its own type here because the center meter is needed below, and the plain
        // stereo pointer doesn't offer it to this code.
        const std::shared_ptr<ILcrMeter> lcrMeter = m_meterFactory->createLcrMeter(address);
        source = m_audioSourceFactory->createLcrSource(address, Kestrune::Core::InternalSocketType::ChannelOutput,
                                                       socketInfo, lcrMeter->leftMeter(), lcrMeter->rightMeter(),
                                                       lcrMeter->centerMeter(), scope);
        meter = lcrMeter;
    } else {
        meter = m_meterFactory->createStereoMeter(address);
        source = m_audioSourceFactory->createAudioSource(address, Kestrune::Core::InternalSocketType::ChannelOutput,
                                                         socketInfo, meter->leftMeter(), meter->rightMeter(), scope);
    }

    // The source is moved and the meter shared; without a parent, the caller has to delete the
    // output.
    auto* output =
        new Output(consoleState, address, engineChannelId, channelNumber, channelType, std::move(source), meter, parent);
    // Directly connected slots run before the caller receives the pointer.
    emit outputCreated(output);
    return output;
}

} // namespace KestruneCore
