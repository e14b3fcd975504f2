#pragma once

namespace Kestrune::UI {

// The session types of QML module "kestrune" 1.0: the preferences and the placed macros are
// owned by the program; views declare their own macro models.
class SessionModule
{
public:
    static void registerUncreatables();
    static void registerTypes();
};

} // namespace Kestrune::UI
