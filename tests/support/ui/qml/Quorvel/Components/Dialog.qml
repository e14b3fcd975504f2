import QtQuick 2.15

// Stand-in: the modal view base spanning every screen. A tap outside the content closes
// it when cancelling is allowed; children go into the content area.
Item {
    id: dialog

    property bool allowCancelling: true
    default property alias content: contentArea.data

    signal closeView()

    width: settings.screenWidth * settings.numberOfScreens
    height: settings.screenHeight

    onCloseView: viewStack.pop()

    MouseArea {
        objectName: "dialogOutside"
        anchors.fill: parent
        onClicked: if (dialog.allowCancelling) viewStack.pop()
    }

    Item {
        id: contentArea
        objectName: "dialogContent"
        anchors.fill: parent
    }
}
