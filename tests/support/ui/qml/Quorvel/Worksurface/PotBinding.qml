import QtQml 2.15

// Stand-in of the work-surface module's pot binding: a test turns the headphones pot by
// emitting potTurned.
QtObject {
    enum PotType { None, Headphone }

    property var connection: null
    property int type: PotBinding.None
    property int sectionIndex: 0
    property int index: 0
    property bool active: false
    property color color

    signal potTurned(real value, real proportion)
}
