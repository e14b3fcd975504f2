import QtQuick 2.15
import QtGraphicalEffects 1.0
import Quorvel.Components 2.0

// A tile of the effect-type picker: a ringed circle with the type's icon, its name and
// how many of the type can still be placed.
Item {
    id: tile

    property color color: "white"
    property color bgColor: colors.background
    property url iconSource
    property real iconWidth: width / 2
    property real hueOffset: 0
    property string name
    property bool selected: false
    property int allocationsLeft: -1
    property int borderWidth: 6

    signal pressed()
    signal clicked()

    width: metrics.controlSizeExtraExtraLarge
    implicitHeight: circleArea.height + texts.height

    Item {
        id: circleArea
        width: tile.width
        height: width

        Rectangle {
            id: circle
            objectName: "fxTypeCircle"
            anchors.centerIn: parent
            width: tile.width * 0.9
            height: width
            radius: width / 2
            color: tile.selected ? tile.color : "transparent"
            border.width: tile.borderWidth
            border.color: tile.color
            opacity: mouseArea.pressed || !tile.enabled ? 0.5 : 1
            visible: false
        }

        HueSaturation {
            objectName: "fxTypeHueShift"
            anchors.fill: circle
            source: circle
            hue: tile.hueOffset
            opacity: circle.opacity
        }

        Image {
            id: icon
            objectName: "fxTypeIcon"
            anchors.centerIn: parent
            width: tile.iconWidth
            height: width
            fillMode: Image.PreserveAspectFit
            source: tile.iconSource
            opacity: tile.selected ? 1 : 0.5
            visible: !tile.selected
        }

        ColorOverlay {
            objectName: "fxTypeIconOverlay"
            anchors.fill: icon
            source: icon
            color: tile.bgColor
            visible: tile.selected
        }
    }

    Column {
        id: texts
        anchors.top: circleArea.bottom
        width: tile.width
        opacity: tile.enabled ? 1 : 0.5

        CommonText {
            objectName: "fxTypeName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: metrics.fontSizeLarge
            text: tile.name
        }

        CommonText {
            objectName: "fxTypeRemaining"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: tile.allocationsLeft >= 0
            font.pixelSize: metrics.fontSizeSmall
            text: qsTr("%1 Remaining").arg(tile.allocationsLeft) + phrase.isTranslatable
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onPressed: tile.pressed()
        onClicked: tile.clicked()
    }
}
