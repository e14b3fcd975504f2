pragma Singleton
import QtQml 2.15

// Stand-in of the work-surface module's Surface: no surface connected.
QtObject {
    property var connection: null
    property int masterSectionIndex: 0
}
