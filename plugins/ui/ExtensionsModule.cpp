/*
 * Makes the plug-in list model creatable in QML under the module's Uri.
 */
#include "plugins/ui/ExtensionsModule.h"

#include "plugins/ui/PluginListModel.h"

#include <QtQml>

namespace Kestrune::UI {

void ExtensionsModule::registerTypes()
{
    qmlRegisterType<PluginListModel>(Uri, 1, 0, "PluginListModel");
}

} // namespace Kestrune::UI
