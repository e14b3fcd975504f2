/*
 * Answers an update request with a logged warning and does nothing else, keeping no state.
 */
#include "app/SystemControl.h"

namespace UserInterface {

const char* const SystemControl::UpdateRefusal = "Updating is only supported on consoles";

SystemControl::SystemControl(QObject* parent)
    : QObject(parent)
{
}

void SystemControl::update()
{
    qWarning("%s", UpdateRefusal);
}

} // namespace UserInterface
