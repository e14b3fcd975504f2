import QtQml 2.15

// Stand-in of the work-surface module for the scene tests: a hardware rotary binding
// whose touches, presses and turns a test drives.
QtObject {
    enum RotaryType { None, UnderScreen, SideRotary }
    enum Scope { Local, Global }

    property var connection: null
    property int type: RotaryBinding.None
    property int sectionIndex: 0
    property int index: 0
    property bool active: false
    property color color
    property int scope: RotaryBinding.Local
    property bool touched: false
    property bool pressed: false

    signal rotaryRotated(int value)
}
