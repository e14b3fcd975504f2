#pragma once

#include "components/ComponentsPlugin.h"

#include <mutex>

// Registers the module's types once for the process, as the QML engine would when it loads
// the plug-in for an import of "Quorvel.Components".
inline void registerComponentsTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ComponentsPlugin plugin;
        plugin.registerTypes("Quorvel.Components");
    });
}
