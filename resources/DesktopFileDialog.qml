import QtQuick 2.15
import QtQuick.Dialogs 1.3
import kestrune 1.0

// The system file dialog of the desktop setting, made only while it is open. Whoever answers
// for the user without a system dialog (a remote control, a test) turns `systemDialogEnabled`
// off: open() then only marks the dialog open, and accept() hands the chosen file over.
Item {
    id: wrapper

    property string title
    property var nameFilters: []
    // Open an existing file; otherwise save to a new or existing one.
    property bool selectExisting: true
    // Where it opens: a folder or a file; none means the user's documents folder, or the home
    // folder when there is none.
    property url folder
    property bool systemDialogEnabled: true
    readonly property bool isOpen: _open
    // The folder it opened in, found again at every opening.
    readonly property url startFolder: _startFolder
    property bool _open: false
    property url _startFolder

    signal accepted(url fileUrl)
    signal rejected()

    function open() {
        _startFolder = fileUtil.startFolderFor(folder);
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

    FileUtil {
        id: fileUtil
    }

    Loader {
        id: loader
        objectName: "systemDialogLoader"
        active: false
        sourceComponent: FileDialog {
            title: wrapper.title
            nameFilters: wrapper.nameFilters
            selectExisting: wrapper.selectExisting
            folder: wrapper.startFolder
            onAccepted: wrapper.accept(fileUrl)
            onRejected: wrapper.reject()
            Component.onCompleted: {
                open();
                // The widget dialog is made by open() and would otherwise start in the
                // program's working directory.
                folder = wrapper.startFolder;
            }
        }
    }
}
