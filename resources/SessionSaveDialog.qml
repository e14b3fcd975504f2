import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// Saving the session: to its file while that exists, otherwise to a location the user
// chooses. Shared by the session menu and every other caller (the "Save Session" macro).
Item {
    id: saver

    // The name the save-as dialog offers (the session file's name without ".session").
    property string defaultSaveFileName
    // The program quits once the session is saved (asked for at a quit with changes the
    // working file could not take).
    property bool quitAfterSave: false

    function saveOrShowSessionSaveAsDialog() {
        if (fileUtil.fileExists(sessionManager.sessionFileUrl)) {
            // Once the press has been delivered: the save may wait for the session file, and
            // the window goes on taking presses meanwhile.
            Qt.callLater(sessionManager.saveSession);
        } else if (sessionManager.untitledSession) {
            // For example after the session's file was deleted.
            viewStack.openView(noSessionFileConfirmation, qsTr("No Session File") + phrase.isTranslatable, {}, false);
        } else {
            showSessionSaveAsDialog();
        }
    }

    function showSessionSaveAsDialog() {
        saveAsDialog.open();
    }

    FileUtil {
        id: fileUtil
    }

    Component {
        id: noSessionFileConfirmation

        ConfirmDialog {
            title: qsTr("No Session File") + phrase.isTranslatable
            text: qsTr("Session file has been removed. Do you want to save the session to another location?")
                  + phrase.isTranslatable
            onOkClicked: saver.showSessionSaveAsDialog()
        }
    }

    // A name typed without ".session" gets it, so that the load dialog's filter lists the file.
    FileExportDialog {
        id: saveAsDialog
        objectName: "sessionSaveAsDialog"
        title: qsTr("Select Location") + phrase.isTranslatable
        filter: "Session files (*.session)"
        fileType: ".session"
        defaultFileName: saver.defaultSaveFileName
        folder: sessionManager.untitledSession ? "" : sessionManager.sessionFileUrl
        onSaveAccepted: {
            if (saver.quitAfterSave)
                sessionManager.saveAsAndQuit(fileName);
            else
                sessionManager.saveSessionAs(fileName);
        }
    }
}
