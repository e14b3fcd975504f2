/*
 * Passes trim reads and writes straight to the core controller; without a controller the trim
 * reads 0.0 and writes are dropped.
 */
#include "ui/io/Headphones.h"

#include "core/console/IHeadphoneController.h"

namespace UserInterface {

Headphones::Headphones(KestruneCore::IHeadphoneController* controller, QObject* parent)
    : QObject(parent)
    , m_controller(controller)
{
}

float Headphones::trim() const
{
    return m_controller ? m_controller->headphoneTrim() : 0.0f;
}

void Headphones::setTrim(float trim)
{
    if (m_controller)
        m_controller->setHeadphoneTrim(trim);
}

} // namespace UserInterface
