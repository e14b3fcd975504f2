#pragma once

class SceneWindow;

// The meter textures are made once for the process, in the first window whose scene graph
// starts, and can only be drawn in that window. The meter tests therefore draw in this one
// window, made on first use and kept until the application ends.
class MeterTextureWindow
{
public:
    // The window; not shown before the first call of ready().
    static SceneWindow& window();

    // Shows the window and waits until the meter textures exist. False when they cannot be
    // drawn here: they were made before this window, in another one.
    static bool ready();
};
