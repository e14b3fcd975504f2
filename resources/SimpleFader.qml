import QtQuick 2.15
import Kestrune.ResponseCurves 1.0
import Quorvel.Components 2.0

// The strip fader on the fader law: value is a fader position (0 to the law's maximum).
// The fader never changes value itself: a drag reports positions with faderMoved and the
// owner answers by setting value.
Item {
    id: fader

    property int value: 0
    readonly property real travel: height - handle.height
    property int faderValue: (1 - value / FaderResponseCurve.maximum) * travel
    readonly property bool faderTouched: capHover.containsMouse
    property color backgroundColor: "transparent"

    signal doubleClicked()
    signal faderMoved(int faderValue)

    implicitWidth: metrics.stripWidth
    height: metrics.stripWidth * 3

    function restHandle() {
        handle.y = (1 - value / FaderResponseCurve.maximum) * travel;
    }

    Component.onCompleted: restHandle()
    onTravelChanged: {
        if (!dragArea.pressed)
            restHandle();
    }
    onValueChanged: {
        if (enabled && !dragArea.drag.active)
            restHandle();
    }
    onEnabledChanged: {
        if (!dragArea.pressed)
            restHandle();
    }

    Rectangle {
        anchors.fill: parent
        color: fader.backgroundColor
    }

    Rectangle {
        id: track
        objectName: "simpleFaderTrack"
        width: metrics.stripMargin
        radius: width / 2
        anchors.horizontalCenter: parent.horizontalCenter
        y: handle.height / 2
        height: fader.height - handle.height
        color: colors.background
    }

    Item {
        id: zeroDbMark
        objectName: "zeroDbMark"
        x: track.x + track.width + 12
        y: (1 - FaderResponseCurve.reverseConversion(0) / FaderResponseCurve.maximum) * fader.travel
           + handle.height / 2

        Rectangle {
            width: 5
            height: 1
            color: colors.lightGrey
        }

        CommonText {
            x: 5 + metrics.marginExtraSmall
            anchors.verticalCenter: parent.top
            font.pixelSize: metrics.fontSizeExtraSmall
            color: colors.lightGrey
            text: qsTr("0 dB") + phrase.isTranslatable
        }
    }

    Item {
        id: handle
        objectName: "simpleFaderHandle"
        width: fader.width
        height: metrics.stripBlockHeightSmall

        onYChanged: {
            if (dragArea.pressed)
                fader.faderMoved(Math.trunc((1 - y / fader.travel) * FaderResponseCurve.maximum));
        }

        Image {
            id: cap
            objectName: "simpleFaderCap"
            anchors.centerIn: parent
            source: fader.enabled ? "img/FaderCapWhite.png" : "img/FaderCapGrey.png"
        }
    }

    MouseArea {
        id: dragArea
        anchors.fill: parent
        drag.target: handle
        drag.axis: Drag.YAxis
        drag.minimumY: 0
        drag.maximumY: fader.travel
        onDoubleClicked: fader.doubleClicked()
        onPressedChanged: {
            if (!pressed)
                fader.restHandle();
        }
    }

    // Hovering the cap counts as touching the fader; clicks and moves go on to the fader.
    MouseArea {
        id: capHover
        readonly property int inset: 20
        x: handle.x + cap.x + inset
        y: handle.y + cap.y + inset
        width: Math.max(0, cap.width - 2 * inset)
        height: Math.max(0, cap.height - 2 * inset)
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }
}
