import QtQuick 2.15
import QtQuick.Dialogs 1.3

// The system file dialog of the desktop setting, made only while it is open. Whoever answers
// for the user without a system dialog (a remote control, a test) turns `systemDialogEnabled`
// off: open() then only marks the dialog open, and accept() hands the chosen file over.
Item {
    id: wrapper

    property string title
    property var nameFilters: []
    // Open an existing file; otherwise save to a new or existing one.
    property bool selectExisting: true
    // Where it opens: a folder or a file; none means the user's documents folder.
    property url folder
    property bool systemDialogEnabled: true
    readonly property bool isOpen: _open
    property bool _open: false

    signal accepted(url fileUrl)
    signal rejected()

    function open() {
        _open = true;
        loader.active = systemDialogEnabled;
    }

    function accept(fileUrl) {
        close();
        accepted(fileUrl);
    }

    function reject() {
        close();
        rejected();
    }

    function close() {
        _open = false;
        loader.active = false;
    }

    Loader {
        id: loader
        active: false
        sourceComponent: FileDialog {
            title: wrapper.title
            nameFilters: wrapper.nameFilters
            selectExisting: wrapper.selectExisting
            folder: wrapper.folder.toString().length > 0 ? wrapper.folder : shortcuts.documents
            onAccepted: wrapper.accept(fileUrl)
            onRejected: wrapper.reject()
            Component.onCompleted: open()
        }
    }
}
