import QtQml 2.15

// Stand-in of a work-surface LED binding: a test reads what the scene asks of the LED.
QtObject {
    enum LedType { None, MuteButton, SoloButton, MasterMuteButton, MasterSoloButton, NextSnapsthotButton,
                   PreviousSnapshotButton, LayerUpButton, LayerDownButton, SpillsetButton, OverviewButton }

    property var connection: null
    property bool active: false
    property int sectionIndex: 0
    property int index: 0
    property int type: LedBinding.None
    property bool on: false
    property int brightness: 255
    readonly property FlashInfo flash: FlashInfo {}
}
