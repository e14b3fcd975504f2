/*
 * Derives a single yes-or-no property from the channel mode of the alternative source and passes
 * on the core's mode signal.
 */
#include "ui/strip/SoloController.h"

#include "core/console/ISoloController.h"

namespace UserInterface {

SoloController::SoloController(KestruneCore::ISoloController* controller, QObject* parent)
    : QObject(parent)
    , m_controller(controller)
{
    if (m_controller)
        connect(m_controller, &KestruneCore::ISoloController::altSourceSocketModeChanged, this,
                &SoloController::altSourceIsNotMonoChanged);
}

// Every mode but mono gives true; without a controller the answer is false.
bool SoloController::altSourceIsNotMono() const
{
    return m_controller && m_controller->altSourceStereoMode() != Kestrune::Core::ChannelMode::Mono;
}

} // namespace UserInterface
