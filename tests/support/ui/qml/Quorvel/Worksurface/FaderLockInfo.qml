import QtQml 2.15

// Stand-in of a fader binding's lock: while enabled the fader is held at the value.
QtObject {
    property bool enabled: false
    property real value: 0
}
