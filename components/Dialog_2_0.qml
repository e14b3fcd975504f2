import QtQuick 2.5
import Quorvel.Components 2.0

// The frame of every modal dialog: it spans all screens, dims the views below and holds its
// content on the last screen. A tap outside the content cancels it while that is allowed.
View {
    id: dialog

    default property alias data: container.data
    property real contentTopMargin: metrics.stripMargin
    readonly property alias contentItem: container
    property bool showBottomMargin: true
    property bool fullscreenContainer: false
    property bool dimViewStack: true
    property bool allowCancelling: true
    property bool allowLeftScreenOperations: false
    property int _dialogContainerBottomMargin: metrics.stripBlockHeightLarge + metrics.stripMargin

    function cancelFromOutside() {
        if (allowCancelling)
            viewStack.pop()
    }

    // Whether a point of the dialog lies on one of its content items.
    function isOnContent(x, y) {
        for (var i = 0; i < container.children.length; ++i) {
            var child = container.children[i]
            var point = dialog.mapToItem(child, x, y)
            if (child.visible && child.contains(point))
                return true
        }
        return false
    }

    viewMode: ViewMode.Dialog
    width: settings.screenWidth * settings.numberOfScreens
    height: settings.screenHeight
    backgroundColor: dimViewStack ? colors.background : "transparent"
    backgroundOpacity: dimViewStack ? 0.55 : 1.0
    backgroundMouseAreaEnabled: !allowLeftScreenOperations

    Item {
        id: leftSpacer
        objectName: "leftSpacer"
        width: dialog.fullscreenContainer ? 0 : settings.screenWidth * (settings.numberOfScreens - 1)
        height: parent.height

        MouseArea {
            objectName: "leftSpacerArea"
            anchors.fill: parent
            visible: !dialog.allowLeftScreenOperations || dialog.allowCancelling
            onClicked: dialog.cancelFromOutside()
        }
    }

    // The last screen above the on-screen keyboard; taps on the content do not count.
    MouseArea {
        objectName: "lastScreenArea"
        x: leftSpacer.width
        width: dialog.width - leftSpacer.width
        height: Qt.inputMethod.visible ? dialog.height - Qt.inputMethod.keyboardRectangle.height : dialog.height
        onClicked: {
            var point = mapToItem(dialog, mouse.x, mouse.y)
            if (!dialog.isOnContent(point.x, point.y))
                dialog.cancelFromOutside()
        }
    }

    Item {
        id: container
        objectName: "dialogContainer"
        anchors.left: leftSpacer.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: dialog.contentTopMargin
        anchors.bottomMargin: dialog.showBottomMargin ? dialog._dialogContainerBottomMargin : 0
    }
}
