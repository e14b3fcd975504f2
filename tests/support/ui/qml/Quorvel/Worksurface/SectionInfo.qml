import QtQml 2.15

// Stand-in of one section's information: a test sets the update state by hand.
QtObject {
    property bool updating: false
    property int updateProgress: 0
    property int version: 0
    property int temperature: 0
}
