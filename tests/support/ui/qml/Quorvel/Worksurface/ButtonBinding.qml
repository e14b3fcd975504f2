import QtQml 2.15

// Stand-in of a work-surface button binding: a test presses and releases it by emitting its
// signals.
QtObject {
    enum ButtonType { None, Mute, Solo, MasterMute, MasterSolo, NextSnapsthot, PreviousSnapshot, LayerUp, LayerDown,
                      Spillset, Overview, UnderscreenRotary, SideRotary }

    property var connection: null
    property bool active: false
    property int sectionIndex: 0
    property int index: 0
    property int type: ButtonBinding.None

    signal buttonPressed()
    signal buttonReleased()
}
