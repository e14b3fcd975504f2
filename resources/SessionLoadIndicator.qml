import QtQuick 2.15
import Quorvel.Components 2.0

// The overlay of a session load: the whole scene dimmed and closed to pointer input, and on
// the master screen a ring with the snapshot pre-loading progress, or a spinner while there
// is nothing worth counting, above what is being loaded. The window makes it when a load
// starts (for a chosen file, at the choice: the ring then shows how far the file's check has
// come) and hides and destroys it when the load ends.
Item {
    id: indicator

    property real snapshotProgress: 0
    property bool showProgressIndicator: true
    property bool showSpinner: false
    property string progressString
    property string loadingString
    readonly property string sessionName: sessionManager.loadingSessionFilename
    readonly property bool isFirstSession: sessionManager.firstSession
    readonly property bool isNewSession: sessionName.length === 0
    readonly property bool checking: sessionManager.checkingSessionFile
    // Fewer snapshots load too fast for a count that would only flash.
    readonly property int countedSnapshotsAbove: 2

    function showIndicator() {
        progressString = "";
        loadingString = "";
        showSpinner = isNewSession || checking;
        fadeOut.stop();
        fadeIn.restart();
    }

    function hideIndicator() {
        fadeIn.stop();
        fadeOut.restart();
    }

    function fadeInStarted() {
        visible = true;
        snapshotProgress = 0;
        progressString = "";
        if (checking)
            loadingString = qsTr("Checking session file") + phrase.isTranslatable + "\n" + sessionName;
        else if (!isNewSession)
            loadingString = qsTr("Loading snapshot data from") + phrase.isTranslatable + "\n" + sessionName;
        else if (isFirstSession)
            loadingString = qsTr("Loading snapshots") + phrase.isTranslatable;
        else
            loadingString = qsTr("Creating new session") + phrase.isTranslatable;
    }

    function fadeOutEnded() {
        visible = false;
        snapshotProgress = 0;
        showProgressIndicator = true;
        showSpinner = true;
        loadingString = "";
        progressString = "";
        preloadViews();
    }

    width: settings.screenWidth * settings.numberOfScreens
    height: settings.screenHeight
    visible: false
    opacity: 0

    Connections {
        target: sessionManager

        function onSnapshotPreLoadingProgress(current, total) {
            if (total > indicator.countedSnapshotsAbove) {
                indicator.showProgressIndicator = true;
                indicator.showSpinner = false;
                indicator.snapshotProgress = current / total * 100;
                indicator.progressString = qsTr("Loading snapshot %1 of %2").arg(current).arg(total) + phrase.isTranslatable;
            } else {
                indicator.showSpinner = true;
                indicator.snapshotProgress = 100;
            }
        }

        function onSessionFileCheckProgress(done, total) {
            if (!indicator.checking)
                return;
            indicator.showProgressIndicator = true;
            indicator.showSpinner = true;
            indicator.snapshotProgress = total > 0 ? done / total * 100 : 0;
        }

        function onSnapshotPreLoadingFinished() {
            indicator.showSpinner = true;
            indicator.loadingString = qsTr("Loading channel data") + phrase.isTranslatable;
            indicator.progressString = "";
        }
    }

    SequentialAnimation {
        id: fadeIn
        objectName: "loadIndicatorFadeIn"
        ScriptAction { script: indicator.fadeInStarted() }
        NumberAnimation { target: indicator; property: "opacity"; to: 1; duration: metrics.mediumTime }
    }

    SequentialAnimation {
        id: fadeOut
        objectName: "loadIndicatorFadeOut"
        NumberAnimation { target: indicator; property: "opacity"; to: 0; duration: metrics.mediumTime }
        ScriptAction { script: indicator.fadeOutEnded() }
    }

    Rectangle {
        objectName: "loadIndicatorDim"
        anchors.fill: parent
        color: colors.background
        opacity: 0.8
    }

    // Every press, wheel and hover stays here while the session loads.
    MouseArea {
        objectName: "loadIndicatorBlocker"
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    Item {
        id: masterScreen
        objectName: "loadIndicatorMasterScreen"
        anchors.right: parent.right
        width: settings.screenWidth
        height: parent.height

        CircularProgressBar {
            id: ring
            objectName: "loadIndicatorRing"
            anchors.centerIn: parent
            width: metrics.stripWidth * 2
            height: width
            visible: indicator.showProgressIndicator
            currentValue: indicator.snapshotProgress
            lineColor: colors.sessionMenu
        }

        Image {
            objectName: "loadIndicatorSnapshotIcon"
            anchors.centerIn: ring
            width: ring.width / 3
            height: width
            fillMode: Image.PreserveAspectFit
            source: "img/mainmenu/snapshots"
            visible: !indicator.showSpinner
        }

        Image {
            id: spinner
            objectName: "loadIndicatorSpinner"
            anchors.centerIn: ring
            width: ring.width / 3
            height: width
            fillMode: Image.PreserveAspectFit
            source: "img/common/rotary"
            visible: indicator.showSpinner

            RotationAnimation on rotation {
                objectName: "loadIndicatorSpin"
                running: indicator.visible && spinner.visible
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 2000
            }
        }

        CommonText {
            id: progressText
            objectName: "loadIndicatorProgressText"
            anchors.top: ring.bottom
            anchors.topMargin: metrics.marginMedium
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: metrics.fontSizeLarge
            text: indicator.progressString
        }

        CommonText {
            objectName: "loadIndicatorLoadingText"
            anchors.top: progressText.bottom
            anchors.topMargin: metrics.marginMedium
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: metrics.fontSizeMedium
            text: indicator.loadingString
        }
    }
}
