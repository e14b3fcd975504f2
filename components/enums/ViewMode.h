#pragma once

#include <QObject>

// How the view stack puts a view on screen. A value type: QML reads the keys through the
// holder's name, as in ViewMode.Dialog.
class ViewMode
{
    Q_GADGET

public:
    enum _ViewMode
    {
        Dialog = 0,
        Floating = 1,
        FloatingFullscreen = 2,
        FullScreen = 3,
        ChannelView = 4
    };
    Q_ENUM(_ViewMode)
};
