import QtQuick 2.15
import Quorvel.Components 2.0

// The edge column of a channel's processing pages: a square button up to the previous page at
// the top, a square button down to the next page at the bottom, and the column's own children
// between them, over a half-transparent background.
Item {
    id: column

    property string previousButtonText
    property string nextButtonText
    property bool showPrevious: true
    property bool showNext: true
    default property alias content: contentArea.data

    signal previousButtonClicked()
    signal nextButtonClicked()

    width: metrics.controlSizeExtraLarge

    Rectangle {
        objectName: "navigationBackground"
        anchors.fill: parent
        color: colors.background
        opacity: 0.5
    }

    ColorButton {
        id: previousButton
        objectName: "navigationPreviousButton"
        anchors.top: parent.top
        width: column.width
        height: width
        visible: column.showPrevious
        enabled: column.showPrevious
        text: column.previousButtonText
        controlDirection: ControlDirection.ControlUp
        onClicked: column.previousButtonClicked()
    }

    Item {
        id: contentArea
        objectName: "navigationContent"
        anchors.top: previousButton.bottom
        anchors.bottom: nextButton.top
        anchors.left: parent.left
        anchors.right: parent.right
    }

    ColorButton {
        id: nextButton
        objectName: "navigationNextButton"
        anchors.bottom: parent.bottom
        width: column.width
        height: width
        visible: column.showNext
        enabled: column.showNext
        text: column.nextButtonText
        controlDirection: ControlDirection.ControlDown
        onClicked: column.nextButtonClicked()
    }
}
