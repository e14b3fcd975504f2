/*
 * Gives the user interface the output stage of a channel. Trim, position and safe state go
 * straight to the core output and are not cached, while panner, audio source and meter are
 * returned as they were handed in. The setters emit no signal.
 */
#include "ui/strip/Output.h"

#include "core/processing/IOutput.h"

namespace UserInterface {

Output::Output(KestruneCore::IOutput* output, Pan* pan, AudioSource* audioSource, StereoMeter* meter,
               QObject* parent)
    : QObject(parent)
    , m_output(output)
    , m_pan(pan)
    , m_audioSource(audioSource)
    , m_meter(meter)
{
}

float Output::trim() const
{
    return m_output->trim();
}

void Output::setTrim(float trim)
{
    m_output->setTrim(trim);
}

KestruneTypes::SendPosition Output::outputPosition() const
{
    // The cast keeps the number, so SendPosition and the core's ChannelBusSendPosition must give
    // the same number to the same position, here and in the setter.
    return static_cast<KestruneTypes::SendPosition>(m_output->outputPositionProperty.value());
}

void Output::setOutputPosition(KestruneTypes::SendPosition position)
{
    m_output->outputPositionProperty.setValue(static_cast<KestruneCore::ChannelBusSendPosition>(position), false,
                                              Kestrune::Common::ValueChangeReason::Direct);
}

Pan* Output::pan() const
{
    return m_pan;
}

AudioSource* Output::audioSource() const
{
    return m_audioSource;
}

StereoMeter* Output::meter() const
{
    return m_meter;
}

bool Output::safeEnabled() const
{
    return m_output->safeEnabled();
}

void Output::enableSafe(bool enabled)
{
    m_output->enableSafe(enabled);
}

} // namespace UserInterface
