pragma Singleton
import QtQml 2.15

// Stand-in of the work-surface module's Surface: no surface connected, and the information
// of three sections whose update state a test sets by hand.
QtObject {
    property var connection: null
    // What the scene chose before it connected, and how often it connected.
    property QtObject settings: SurfaceSettings {}
    property int connectCount: 0
    property int sectionCount: 0
    property int sectionStripCount: 0
    property int masterSectionIndex: 0
    property bool isCalibrating: false
    property list<QtObject> sections: [
        SectionInfo {},
        SectionInfo {},
        SectionInfo {}
    ]

    // Null beyond the sections there are, as in the module.
    function section(index) {
        return index >= 0 && index < sections.length ? sections[index] : null;
    }

    function connect() {
        connectCount += 1;
    }
}
