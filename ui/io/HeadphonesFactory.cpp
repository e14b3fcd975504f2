/*
 * Builds a Headphones object and, if there is a controller, links it to the core's trim signal.
 */
#include "ui/io/HeadphonesFactory.h"

#include "core/console/HeadphoneControllerSignals.h"
#include "core/console/IHeadphoneController.h"
#include "ui/io/Headphones.h"

namespace UserInterface {

HeadphonesFactory::HeadphonesFactory(KestruneCore::IHeadphoneController* controller, QObject* parent)
    : QObject(parent)
    , m_controller(controller)
{
}

Headphones* HeadphonesFactory::createHeadphones(QObject* parent)
{
    auto* headphones = new Headphones(m_controller, parent);
    if (m_controller) {
        // Signal to signal: trim changes announced by the core reach QML bindings without a slot
        // in between.
        connect(m_controller->headphoneControllerSignals(), &KestruneCore::HeadphoneControllerSignals::trimChanged,
                headphones, &Headphones::trimChanged);
    }
    return headphones;
}

} // namespace UserInterface
