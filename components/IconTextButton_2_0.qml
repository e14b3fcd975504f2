import QtQuick 2.5
import QtQuick.Controls 1.4

// A square button with an icon and a text under it (or right of it), highlighted while
// pressed or checked; it can join an exclusive group.
MouseArea {
    id: button

    property url iconSource
    property string iconText
    property int iconTextSize: metrics.fontSizeSmall
    property alias iconItem: icon
    property color highlightColor: colors.mediumGrey
    property color backgroundColor: colors.channelDarkBg
    property int orientation: Qt.Vertical
    property bool checkable: false
    property bool checked: false
    property ExclusiveGroup exclusiveGroup: null
    readonly property bool highlighted: pressed || checked

    width: metrics.controlSizeExtraExtraLarge - 2 * metrics.marginLarge
    height: width

    onExclusiveGroupChanged: {
        if (exclusiveGroup)
            exclusiveGroup.bindCheckable(button)
    }
    onClicked: {
        if (checkable)
            checked = exclusiveGroup ? true : !checked
    }

    Rectangle {
        objectName: "iconTextButtonBackground"
        anchors.fill: parent
        radius: metrics.stripMargin
        color: button.highlighted ? button.highlightColor : button.backgroundColor
    }

    Grid {
        anchors.centerIn: parent
        columns: button.orientation === Qt.Horizontal ? 2 : 1
        spacing: metrics.marginMedium
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter

        Image {
            id: icon
            objectName: "iconTextButtonIcon"
            width: button.height * 0.4
            height: width
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            source: button.iconSource
        }

        Text {
            objectName: "iconTextButtonText"
            font.pixelSize: button.iconTextSize
            color: colors.lightText
            text: button.iconText
            visible: text !== ""
        }
    }
}
