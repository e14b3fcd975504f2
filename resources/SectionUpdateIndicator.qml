import QtQuick 2.15

// Covers one screen while a work-surface section takes new firmware: a turning spinner until
// the update is complete, then a check mark and the new code version. It hides itself five
// seconds after completion, or at once from its close button, fading out before it says so.
Rectangle {
    id: indicator

    property int progress: 0
    property int version: 0
    readonly property bool complete: progress === 100

    readonly property int spinTime: 2000
    readonly property int completeShownTime: 5000

    signal hide()

    function startHiding() {
        hideTimer.stop();
        if (!hiding.running)
            hiding.start();
    }

    width: settings.screenWidth
    height: settings.screenHeight
    color: colors.background
    opacity: 0

    Component.onCompleted: fadeIn.start()

    NumberAnimation {
        id: fadeIn
        objectName: "sectionUpdateFadeIn"
        target: indicator
        property: "opacity"
        from: 0
        to: 1
        duration: metrics.fastTime
    }

    SequentialAnimation {
        id: hiding
        objectName: "sectionUpdateFadeOut"

        ScriptAction { script: fadeIn.stop() }
        NumberAnimation {
            objectName: "sectionUpdateFadeOutOpacity"
            target: indicator
            property: "opacity"
            to: 0
            duration: metrics.fastTime
        }
        ScriptAction { script: indicator.hide() }
    }

    Timer {
        id: hideTimer
        objectName: "sectionUpdateHideTimer"
        interval: indicator.completeShownTime
        repeat: false
        running: indicator.complete
        onTriggered: indicator.startHiding()
    }

    // Nothing below the overlay takes input while it is shown.
    MouseArea {
        objectName: "sectionUpdateBlocker"
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    Column {
        anchors.centerIn: parent
        spacing: metrics.marginLarge

        Image {
            id: spinner
            objectName: "sectionUpdateSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !indicator.complete
            width: metrics.stripWidth
            height: width
            fillMode: Image.PreserveAspectFit
            source: "img/common/rotary"

            RotationAnimation on rotation {
                objectName: "sectionUpdateSpin"
                running: !indicator.complete
                from: 0
                to: 360
                duration: indicator.spinTime
                loops: Animation.Infinite
            }
        }

        Image {
            objectName: "sectionUpdateCheckmark"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: indicator.complete
            width: metrics.stripWidth
            height: width
            fillMode: Image.PreserveAspectFit
            source: "img/common/checkmark"
        }

        Text {
            objectName: "sectionUpdateText"
            anchors.horizontalCenter: parent.horizontalCenter
            color: colors.lightText
            font.pixelSize: metrics.fontSizeLarge
            text: (indicator.complete ? qsTr("Updating Complete") : qsTr("Updating Section")) + phrase.isTranslatable
        }

        Text {
            objectName: "sectionUpdateVersion"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: indicator.complete && indicator.version !== 0
            color: colors.lightText
            font.pixelSize: metrics.fontSizeMedium
            text: qsTr("New code version: V%1").arg(indicator.version) + phrase.isTranslatable
        }
    }

    Item {
        objectName: "sectionUpdateClose"
        anchors.top: parent.top
        anchors.right: parent.right
        width: metrics.stripWidth * 0.75
        height: width

        Image {
            objectName: "sectionUpdateCloseImage"
            anchors.centerIn: parent
            width: metrics.stripWidth / 3
            height: width
            fillMode: Image.PreserveAspectFit
            source: "img/common/close"
            opacity: closeArea.pressed ? 0.5 : 0.9
        }

        MouseArea {
            id: closeArea
            objectName: "sectionUpdateCloseArea"
            anchors.fill: parent
            onClicked: indicator.startHiding()
        }
    }
}
