#pragma once

#include "plugins/ui/IPluginManager.h"

#include <vector>

// A UI plug-in list that holds what the test puts into it.
class FakeUiPluginManager : public Kestrune::UI::IPluginManager
{
public:
    quint16 plugins() const override { return static_cast<quint16>(entries.size()); }
    Kestrune::UI::PluginInfo plugin(quint16 index) const override
    {
        return index < entries.size() ? entries[index] : Kestrune::UI::PluginInfo();
    }

    std::vector<Kestrune::UI::PluginInfo> entries;
};
