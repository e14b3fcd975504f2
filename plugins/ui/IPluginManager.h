#pragma once

#include "plugins/ui/PluginInfo.h"

#include <QtGlobal>

namespace Kestrune::UI {

// The list of UI plug-ins as the views read it, in the GUI thread.
class IPluginManager
{
public:
    virtual ~IPluginManager() = default;

    virtual quint16 plugins() const = 0;
    // An empty folder and a null plug-in past the end.
    virtual PluginInfo plugin(quint16 index) const = 0;
};

} // namespace Kestrune::UI
