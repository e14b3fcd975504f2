import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// Tells the user what happened to their session and its files: a session that could not be
// read and the clean one loaded in its place, a chosen file that is no session (with the
// choice of a new session), a save that did not reach its file, the previous session kept
// aside by a clean start, and a session file or folder that cannot be written, after which
// the program closes.
Item {
    id: messages

    // The program's status when it closes because the session storage cannot be brought up.
    readonly property int storageFailureStatus: 1

    function showMessage(name, text) {
        return viewStack.openView(messageDialog, name, {"title": name, "text": text}, false);
    }

    // A clean session took the place of one that could not be read: the working file (kept
    // aside under another name) when fileName is empty, else the chosen file.
    function sessionNotRead(fileName) {
        let text;
        if (fileName.length > 0) {
            text = qsTr("The session file %1 could not be read. A clean session was loaded; the file was left as it was.")
                   .arg(fileName);
        } else {
            const kept = sessionManager.keptUnreadableFile();
            text = qsTr("The session could not be read. A clean session was loaded.");
            if (kept.length > 0)
                text += " " + qsTr("The unreadable file was kept as %1.").arg(kept);
        }
        return showMessage(qsTr("Session Not Read") + phrase.isTranslatable, text + phrase.isTranslatable);
    }

    // Shift held at start: a clean session was loaded, and the previous one kept beside it.
    function cleanStartKept(keptFile) {
        return showMessage(qsTr("Clean Session Started") + phrase.isTranslatable,
                           qsTr("Shift was held at start, so a clean session was loaded. The previous session was kept as %1.")
                           .arg(keptFile) + phrase.isTranslatable);
    }

    // The chosen file was refused, or could not be opened and the current session was kept;
    // the reason is the one the log has.
    function notASession(fileName) {
        const name = qsTr("Cannot Open Session") + phrase.isTranslatable;
        const reason = sessionManager.refusalReason();
        const text = reason.length > 0
                ? qsTr("%1 cannot be opened as a session. %2 Start a new session, or keep the current one?")
                  .arg(fileName).arg(reason)
                : qsTr("%1 cannot be opened as a session. Start a new session, or keep the current one?")
                  .arg(fileName);
        return viewStack.openView(newSessionOffer, name, {
            "title": name,
            "text": text + phrase.isTranslatable
        }, false);
    }

    function saveFailed(reason) {
        const target = sessionManager.sessionFileName;
        const text = (target.length > 0 ? qsTr("The session could not be saved as %1.").arg(target)
                                         : qsTr("The session could not be saved.")) + " " + reason;
        return showMessage(qsTr("Session Not Saved") + phrase.isTranslatable, text + phrase.isTranslatable);
    }

    // The program cannot go on without its working file; it closes once the user has read why.
    function storageFailed() {
        const file = sessionManager.unwritableWorkingFile();
        const folder = fileUtil.workingFolder();
        const reason = file.length > 0 ? sessionManager.workingFileWriteFailure() : fileUtil.writeFailure(folder);
        const cause = file.length > 0 ? qsTr("The session file %1 cannot be written: %2.").arg(file).arg(reason)
                    : reason.length > 0 ? qsTr("The folder %1 cannot be written: %2.").arg(folder).arg(reason)
                                        : qsTr("The session could not be loaded.");
        const name = qsTr("Session Storage Failed") + phrase.isTranslatable;
        return viewStack.openView(storageFailure, name, {
            "title": name,
            "text": cause + " " + qsTr("The program will close.") + phrase.isTranslatable
        }, false);
    }

    FileUtil {
        id: fileUtil
    }

    Connections {
        target: sessionManager

        function onUnableLoadInvalidSessionFile(newSession, filename) {
            if (newSession)
                messages.sessionNotRead(filename);
            else
                messages.notASession(filename);
        }

        function onUnrecoverableLoadFailure() {
            messages.storageFailed();
        }

        function onCleanStartKept(keptFile) {
            messages.cleanStartKept(keptFile);
        }

        function onSessionSaveFailed(reason) {
            messages.saveFailed(reason);
        }
    }

    Component {
        id: messageDialog

        ConfirmDialog {
            okText: qsTr("OK") + phrase.isTranslatable
            showCancelButton: false
        }
    }

    Component {
        id: newSessionOffer

        ConfirmDialog {
            okText: qsTr("New Session") + phrase.isTranslatable
            cancelText: qsTr("Keep Current") + phrase.isTranslatable
            onOkClicked: sessionManager.loadCleanSession()
        }
    }

    Component {
        id: storageFailure

        ConfirmDialog {
            okText: qsTr("Close") + phrase.isTranslatable
            showCancelButton: false
            allowCancelling: false
            onOkClicked: Qt.exit(messages.storageFailureStatus)
        }
    }
}
