#pragma once

namespace Kestrune::Core {

class IPreset;

// Hears every change of the preset manager's list. The pointers stay valid until the
// preset is reported removed or the list cleared.
class IPresetListChangeListener
{
public:
    virtual ~IPresetListChangeListener() = default;

    virtual void listCleared() = 0;
    virtual void presetAdded(IPreset* preset) = 0;
    virtual void presetRemoved(IPreset* preset) = 0;
};

} // namespace Kestrune::Core
