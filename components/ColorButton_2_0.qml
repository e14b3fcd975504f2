import QtQuick 2.5
import Quorvel.Components 2.0

// A round colour button: an icon on a coloured square and its text below.
MouseArea {
    id: button

    property string text
    property url iconSource: "qrc:///Quorvel/components/img/nav-arrow"
    property real iconScale: 0.5
    property real iconRotation: 0
    property color color: colors.lightGrey
    property int controlDirection: ControlDirection.ControlUp

    Column {
        anchors.centerIn: parent

        ColorButtonBackground {
            id: background
            objectName: "buttonBackground"
            anchors.horizontalCenter: parent.horizontalCenter
            width: button.width / 2
            height: width
            bgColor: button.enabled ? button.color : colors.lightGrey
            dimmed: button.pressed || !button.enabled

            Image {
                objectName: "buttonIcon"
                anchors.centerIn: parent
                width: parent.width * button.iconScale
                height: width
                fillMode: Image.PreserveAspectFit
                source: button.iconSource
                opacity: button.enabled ? 1.0 : 0.5
                rotation: button.iconRotation + (button.controlDirection === ControlDirection.ControlDown ? 180 : 0)
            }
        }

        // Long labels wrap within the button rather than run past its edges.
        Text {
            objectName: "buttonText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: button.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: button.text
            font.pixelSize: metrics.fontSizeSmall + 2
            color: button.pressed || !button.enabled ? colors.darkText : colors.lightText
        }
    }
}
