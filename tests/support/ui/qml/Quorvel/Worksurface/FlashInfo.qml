import QtQml 2.15

// Stand-in of the flash group of rotary and LED bindings.
QtObject {
    property bool enabled: false
    property int interval: 0
}
