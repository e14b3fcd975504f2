#pragma once

#include <QtGlobal>

namespace Kestrune::UI {

// What a UI plug-in that follows the console layout hears, in the GUI thread.
class IPluginLayoutListener
{
public:
    virtual ~IPluginLayoutListener() = default;

    // The user finished editing the console overview.
    virtual void layoutEdited() = 0;
    virtual void snapshotSelected(quint16 snapshot) = 0;
};

} // namespace Kestrune::UI
