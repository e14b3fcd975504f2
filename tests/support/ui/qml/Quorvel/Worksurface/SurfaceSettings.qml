import QtQml 2.15

// Stand-in of the work-surface module's surface settings: the surface type and console
// model the scene chooses before it connects.
QtObject {
    enum SurfaceType { Hardware, Software }
    enum SurfaceMode { Unknown, M40, M60 }

    property int type: SurfaceSettings.Hardware
    property int mode: SurfaceSettings.Unknown
}
