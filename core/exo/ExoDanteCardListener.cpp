/*
 * Keeps one Dante device whose channel count follows the session sample rate. The constructor and
 * each rate change run the same rebuild, which replaces the device and then conforms the port;
 * card messages play no part in it.
 */
#include "core/exo/ExoDanteCardListener.h"

#include "core/exo/IExoHardwareConformer.h"
#include "core/io/IIOHardwareFactory.h"
#include "core/io/ISamplerateSource.h"

namespace Kestrune::Core {

namespace {
constexpr quint16 ChannelsAt48kHz = 64;
constexpr quint16 ChannelsAtOtherRates = 32;
} // namespace

ExoDanteCardListener::ExoDanteCardListener(quint16 portNumber,
                                           std::shared_ptr<ExoCardState> card,
                                           std::shared_ptr<IIOHardwareFactory> hardwareFactory,
                                           std::shared_ptr<ISamplerateSource> samplerateSource,
                                           IExoHardwareConformer* conformer)
    : BaseExoCardListener(std::move(card))
    , m_portNumber(portNumber)
    , m_hardwareFactory(std::move(hardwareFactory))
    , m_samplerateSource(std::move(samplerateSource))
    , m_conformer(conformer)
{
    connect(m_samplerateSource.get(), &ISamplerateSource::sampleRateChanged, this,
            &ExoDanteCardListener::updateHardware);
    // Builds the first device, so hardware() is filled once construction ends. This already calls
    // the conformer, which must therefore be usable at this point.
    updateHardware();
}

const std::vector<std::shared_ptr<HardwareDevice>>& ExoDanteCardListener::hardware() const
{
    return m_devices;
}

void ExoDanteCardListener::handle(const Quorvel::EXO::ExoMessage&)
{
}

void ExoDanteCardListener::updateHardware()
{
    // Any rate but 48 kHz takes the smaller count: at 96 kHz the device gets 32 inputs and 32
    // outputs.
    const quint16 channels =
        m_samplerateSource->sampleRate() == SampleRate::SampleRate48kHz ? ChannelsAt48kHz : ChannelsAtOtherRates;
    // Emptied first so that the list holds exactly one device, and conformed last so that
    // hardware() shows the new one.
    m_devices.clear();
    m_devices.push_back(m_hardwareFactory->createDefaultExoDevice(m_portNumber, PortDeviceType::Dante,
                                                                  DeviceType::Dante, channels, channels));
    m_conformer->conform();
}

} // namespace Kestrune::Core
