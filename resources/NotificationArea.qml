import QtQuick 2.15
import kestrune 1.0

// The notifications the user has not acknowledged yet, newest first, above every view: at
// most five rows are shown at once, a row with details expands on a tap, and the cross of a
// row acknowledges it. Nothing is acknowledged automatically.
Item {
    id: area

    readonly property QtObject notifications: NotificationCenter.notifications
    readonly property int activeCount: notifications.activeNotificationCount
    readonly property real rowHeight: 2.15 * metrics.controlSizeLarge
    readonly property real expandedRowHeight: 3 * metrics.controlSizeExtraLarge
    readonly property int maxVisibleRows: 5
    // More active notifications than this bring the bar that acknowledges all of them.
    readonly property int clearAllThreshold: 3
    readonly property real crossWidth: 100
    // The notification whose detail is shown, or null.
    property QtObject expandedNotification: null
    readonly property bool expandedShown: expandedNotification !== null && !expandedNotification.acknowledged
    readonly property real listHeight: activeCount >= maxVisibleRows
                                       ? maxVisibleRows * rowHeight
                                       : activeCount * rowHeight + (expandedShown ? expandedRowHeight - rowHeight : 0)

    width: metrics.stripWidth * 5
    height: list.height + (clearAllBar.visible ? clearAllBar.height : 0)
    visible: activeCount > 0

    ListView {
        id: list
        objectName: "notificationList"
        width: parent.width
        height: area.listHeight
        clip: true
        model: area.notifications

        Behavior on height {
            NumberAnimation { duration: 350 }
        }

        Connections {
            target: area.notifications
            function onNotificationAdded() {
                list.positionViewAtBeginning();
            }
        }

        delegate: Rectangle {
            id: row

            readonly property QtObject item: model.notification
            readonly property bool acknowledged: item.acknowledged
            readonly property bool expanded: area.expandedNotification === item && !acknowledged
            readonly property string prefix: item.type === Notification.Warning
                                             ? "<font color=\"#ff0000\">" + qsTr("Warning") + "</font> : "
                                             : item.type === Notification.Error
                                               ? "<font color=\"#ff0000\">" + qsTr("Error") + "</font> : " : ""

            objectName: "notificationRow"
            width: list.width
            height: acknowledged ? 0 : (expanded ? area.expandedRowHeight : area.rowHeight)
            visible: !acknowledged
            clip: true
            color: colors.menuBg
            border.color: colors.darkGrey

            Behavior on height {
                NumberAnimation { duration: 500 }
            }

            MouseArea {
                objectName: "notificationTextArea"
                anchors.left: parent.left
                anchors.right: cross.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                onClicked: area.expandedNotification = (!row.expanded && row.item.detail !== "") ? row.item : null
            }

            Column {
                anchors.left: parent.left
                anchors.right: cross.left
                anchors.top: parent.top
                anchors.margins: metrics.marginMedium
                spacing: metrics.marginSmall

                Text {
                    objectName: "notificationTitle"
                    width: parent.width
                    textFormat: Text.RichText
                    font.bold: true
                    font.pixelSize: metrics.fontSizeMedium
                    color: colors.lightText
                    text: row.prefix + row.item.title + phrase.isTranslatable
                }

                Text {
                    objectName: "notificationDescription"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    font.pixelSize: metrics.fontSizeSmall
                    color: colors.lightText
                    text: row.item.description
                }

                Text {
                    objectName: "notificationDetail"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    font.pixelSize: metrics.fontSizeSmall
                    color: colors.darkText
                    visible: row.expanded
                    text: row.item.detail
                }
            }

            MouseArea {
                id: cross
                objectName: "notificationCross"
                anchors.right: parent.right
                width: area.crossWidth
                height: area.rowHeight
                onClicked: {
                    if (row.expanded)
                        area.expandedNotification = null;
                    row.item.acknowledge();
                }

                Image {
                    anchors.centerIn: parent
                    width: metrics.controlSizeMedium
                    height: width
                    fillMode: Image.PreserveAspectFit
                    source: "img/common/cross"
                }
            }
        }
    }

    Rectangle {
        id: clearAllBar
        objectName: "clearAllBar"
        anchors.top: list.bottom
        width: parent.width
        height: metrics.controlSizeLarge
        visible: area.activeCount > area.clearAllThreshold
        color: colors.darkButton

        Text {
            anchors.centerIn: parent
            font.pixelSize: metrics.fontSizeMedium
            color: colors.lightText
            text: qsTr("Clear all notifications") + phrase.isTranslatable
        }

        MouseArea {
            objectName: "clearAllArea"
            anchors.fill: parent
            onClicked: area.notifications.acknowledgeAllNotifications()
        }
    }
}
