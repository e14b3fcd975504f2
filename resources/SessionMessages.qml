import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// Tells the user what happened to their session and its files: a session that could not be
// read and the clean one loaded in its place, a chosen file that is no session (with the
// choice of a new session), a save that did not reach its file, the previous session kept
// aside by a clean start or by the start after a load was stopped by force, a session file
// or folder that cannot be written, after which the program closes, a working file that
// stopped taking the session's changes while the program runs, one written anew after it was
// moved away or removed, one the user replaced with another file, one another program changed
// while the program ran, a quit asked for while
// changes are kept (with the choice to wait while waiting can end, save elsewhere or lose
// them), and changes the previous run's stop could not store.
Item {
    id: messages

    // The program's status when it closes because the session storage cannot be brought up.
    readonly property int storageFailureStatus: 1

    // A text that names kept files keeps each name whole (see keptPlace).
    function showMessage(name, text, namesFiles) {
        return viewStack.openView(messageDialog, name, {
            "title": name,
            "text": text,
            "wrapMode": namesFiles ? Text.WordWrap : Text.Wrap
        }, false);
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
            const reason = sessionManager.unreadableReason();
            text = reason.length > 0
                    ? qsTr("The session could not be read. %1 A clean session was loaded.").arg(reason)
                    : qsTr("The session could not be read. A clean session was loaded.");
            if (kept.length > 0)
                text += " " + qsTr("The unreadable file was kept as") + keptPlace([kept]);
        }
        return showMessage(qsTr("Session Not Read") + phrase.isTranslatable, text + phrase.isTranslatable, true);
    }

    // A file name shown whole: a word joiner after each "-", where lines may otherwise break.
    // In a message shown with whole words, a name wider than the message makes the text
    // smaller instead.
    function unbroken(name) {
        return name.replace(/-/g, "-\u2060");
    }

    // Where files were kept: each name on a line of its own, then their folder on another,
    // which breaks after a "/" only when it is wider than the message.
    function keptPlace(paths) {
        const slash = paths[0].lastIndexOf("/");
        const names = paths.map(path => unbroken(path.substring(path.lastIndexOf("/") + 1)));
        return "\n" + names.join("\n") + "\n" + qsTr("in %1.").arg(paths[0].substring(0, Math.max(slash, 1)));
    }

    // Shift held at start: a clean session was loaded, and the previous one kept aside.
    function cleanStartKept(keptFile) {
        return showMessage(qsTr("Clean Session Started") + phrase.isTranslatable,
                           qsTr("Shift was held at start, so a clean session was loaded. The previous session was kept as")
                           + keptPlace([keptFile]) + phrase.isTranslatable, true);
    }

    // Loads stopped by force (the program was killed) were about to replace these sessions;
    // the start kept them aside. They share a folder.
    function stoppedLoadKept(keptFiles) {
        return showMessage(qsTr("Previous Session Kept") + phrase.isTranslatable,
                           qsTr("A session load was stopped before it ended. The session open before it was kept as")
                           + keptPlace(keptFiles) + phrase.isTranslatable, true);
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

    function saveFailed(reason, target) {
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

    // The working file stopped taking the session's changes: the program keeps them and tries
    // again, so nothing further is stored until the file can be written.
    function writesNotStored(file, reason) {
        return showMessage(qsTr("Changes Not Stored") + phrase.isTranslatable,
                           qsTr("The session file %1 cannot be written: %2. Changes from now on are kept by the program and stored once the file can be written again; they are lost if the program ends before that.")
                           .arg(unbroken(file)).arg(reason) + phrase.isTranslatable, true);
    }

    // The working file was moved away or removed while the program ran: the session, with
    // every change, was written to a new file at its place, and the program goes on with it.
    function writtenAnew(file, movedTo) {
        const cause = movedTo.length > 0
                ? qsTr("The session file %1 was moved to %2 while the program was running.")
                  .arg(unbroken(file)).arg(unbroken(movedTo))
                : qsTr("The session file %1 was removed while the program was running.").arg(unbroken(file));
        const done = qsTr("The whole session, with every change, was written to a new file in its place, and changes go on being stored there.");
        const left = movedTo.length > 0
                ? " " + qsTr("The moved file was left where it is, with the session as it was when it was moved.") : "";
        return showMessage(qsTr("Session File Written Anew") + phrase.isTranslatable,
                           cause + " " + done + left + phrase.isTranslatable, true);
    }

    // Another file was put at the working file's path while the program ran: it stays as it
    // is, and the session the program holds is in no file until it is saved elsewhere.
    function workingFileReplaced(file) {
        return showMessage(qsTr("Session File Replaced") + phrase.isTranslatable,
                           qsTr("The session file %1 was replaced by another file while the program was running. That file was left as it is and is not used. The program keeps the session as you see it, but changes from now on are in no file: use Save As to keep the session in a file.")
                           .arg(unbroken(file)) + phrase.isTranslatable, true);
    }

    // Another program changed the working file while the program ran: the console keeps the
    // session as it shows it, and its changes are stored over the other program's.
    function changedByOther(file) {
        return showMessage(qsTr("Session File Changed by Another Program") + phrase.isTranslatable,
                           qsTr("Another program changed the session file %1 while this program was using it. The console keeps the session as you see and hear it, and its changes are stored over the other program's; the other program's changes are not shown.")
                           .arg(unbroken(file)) + phrase.isTranslatable, true);
    }

    // The window was asked to close while the working file could not take count changes;
    // waiting is offered only while it can end.
    function quitWouldLoseChanges(count, file, reason, canWait) {
        const name = qsTr("Quit With Changes Not Stored") + phrase.isTranslatable;
        const changes = count === 1 ? qsTr("1 change") : qsTr("%1 changes").arg(count);
        const question = canWait
                ? qsTr("%1 could not be stored in the session file %2: %3. Wait until they are stored and then quit, save the session elsewhere with them, or quit and lose them?")
                : qsTr("%1 could not be stored in the session file %2: %3. They are in no file. Save the session elsewhere with them, or quit and lose them?");
        return viewStack.openView(quitQuestion, name, {
            "title": name,
            "text": question.arg(changes).arg(file).arg(reason) + phrase.isTranslatable,
            "wrapMode": Text.WordWrap,
            "showOkButton": canWait
        }, false);
    }

    // The previous run ended with changes it could not store.
    function changesLost(count, time, reason) {
        const lost = count < 0 ? qsTr("The changes made before that were lost")
                   : count === 1 ? qsTr("1 change made before that was lost")
                                 : qsTr("%1 changes made before that were lost").arg(count);
        return showMessage(qsTr("Changes Lost") + phrase.isTranslatable,
                           qsTr("The program was stopped on %1 while the session file could not be written: %2. %3; the session shows what the file holds.")
                           .arg(time).arg(reason).arg(lost) + phrase.isTranslatable);
    }

    // The previous run ended without a normal quit: cut off (a kill, a crash, a power cut), or
    // with changes it could neither store nor note (a full disk).
    function lastRunEndedUnexpectedly(cutOff) {
        const text = cutOff
                ? qsTr("The program did not end normally last time. Each change the session file took was stored whole; changes it had not yet taken were lost. The session shows what the file holds.")
                : qsTr("The program did not end normally last time: it ended with changes it could not store in the session file, and they were lost. Each change the file took was stored whole. The session shows what the file holds.");
        return showMessage(qsTr("Last Run Ended Unexpectedly") + phrase.isTranslatable, text + phrase.isTranslatable);
    }

    FileUtil {
        id: fileUtil
    }

    SessionSaveDialog {
        id: quitSaver
        objectName: "quitSaver"
        quitAfterSave: true
        defaultSaveFileName: sessionManager.sessionFileName.replace(/\.session$/, "")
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

        function onStoppedLoadKept(keptFiles) {
            messages.stoppedLoadKept(keptFiles);
        }

        function onSessionSaveFailed(reason, fileName) {
            messages.saveFailed(reason, fileName);
        }

        function onSessionWritesNotStored(file, reason) {
            messages.writesNotStored(file, reason);
        }

        function onSessionFileWrittenAnew(file, movedTo) {
            messages.writtenAnew(file, movedTo);
        }

        function onSessionFileReplaced(file) {
            messages.workingFileReplaced(file);
        }

        function onSessionFileChangedByOther(file) {
            messages.changedByOther(file);
        }

        function onQuitWouldLoseChanges(count, file, reason, canWait) {
            messages.quitWouldLoseChanges(count, file, reason, canWait);
        }

        function onChangesLost(count, time, reason) {
            messages.changesLost(count, time, reason);
        }

        function onLastRunEndedUnexpectedly(cutOff) {
            messages.lastRunEndedUnexpectedly(cutOff);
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
        id: quitQuestion

        ConfirmDialog {
            okText: qsTr("Wait") + phrase.isTranslatable
            showMiddleButton: true
            middleText: qsTr("Save As") + phrase.isTranslatable
            cancelText: qsTr("Quit, Lose Them") + phrase.isTranslatable
            onOkClicked: sessionManager.quitOnceStored()
            onMiddleClicked: quitSaver.showSessionSaveAsDialog()
            onCancelClicked: sessionManager.quitLosingKeptChanges()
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
