/*
 * Relays the console's general-purpose input and output between the scene and the core controller,
 * keeping no state of its own.
 */
#include "ui/strip/GpioController.h"

#include "core/session/IGpioController.h"

namespace Kestrune::UI {

GpioController::GpioController(std::shared_ptr<Kestrune::Core::IGpioController> controller, QObject* parent)
    : QObject(parent)
    , m_controller(std::move(controller))
{
    // Only the output has a change signal. The controller must not be null, as it is used
    // unchecked here and below.
    connect(m_controller.get(), &Kestrune::Core::IGpioController::outputChanged, this, &GpioController::outputChanged);
}

bool GpioController::input() const
{
    return m_controller->input();
}

bool GpioController::output() const
{
    return m_controller->output();
}

void GpioController::setOutput(bool output)
{
    m_controller->setOutput(output);
}

void GpioController::gpiTriggered()
{
    m_controller->gpiTriggered();
}

} // namespace Kestrune::UI
