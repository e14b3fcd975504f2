/*
 * Keeps no copy of the switch: reads and writes go to the console interface under the plug-in's
 * id, and without an interface it reads as off.
 */
#include "plugins/ui/SimpleViewModel.h"

#include "plugins/api/IConsoleUiInterface.h"

namespace Kestrune::UI {

SimpleViewModel::SimpleViewModel(quint16 id, IConsoleUiInterface* uiInterface)
    : m_id(id), m_uiInterface(uiInterface)
{
}

bool SimpleViewModel::enabled() const
{
    return m_uiInterface && m_uiInterface->corePluginIsEnabled(m_id);
}

void SimpleViewModel::setEnabled(bool enabled)
{
    if (m_uiInterface)
        m_uiInterface->enableCorePlugin(m_id, enabled);
    emit enabledChanged();
}

} // namespace Kestrune::UI
