import QtQuick 2.15
import QtQml 2.15
import Quorvel.Components 2.0

// A rail beside a list view with a handle that shows and moves the list's position; the
// handle shows only while the list holds more than it shows.
Rectangle {
    id: scrollBar

    property Flickable listView: null
    // The handle takes the title colour of the view the list belongs to, when it has one.
    property color handleColor: listView && listView.titleColor !== undefined
                                ? listView.titleColor : colors.lightGrey

    readonly property real listHeight: listView ? listView.height : 0
    readonly property real contentHeight: listView ? listView.contentHeight : 0
    readonly property real hiddenHeight: contentHeight - listHeight
    readonly property real travel: listHeight - handle.height

    color: colors.channelDarkBg

    ColorButtonBackground {
        id: handle
        objectName: "scrollBarHandle"
        width: metrics.stripWidth / 2
        height: metrics.menuItemSize
        anchors.horizontalCenter: parent.horizontalCenter
        visible: scrollBar.listView !== null && scrollBar.hiddenHeight > 0
        bgColor: scrollBar.handleColor
        dimmed: dragArea.pressed

        Image {
            anchors.centerIn: parent
            width: parent.width * 0.75
            height: parent.height
            fillMode: Image.PreserveAspectFit
            source: "img/common/vertical-drag-arrow"
        }

        onYChanged: {
            if (dragArea.pressed && scrollBar.travel > 0)
                scrollBar.listView.contentY = y * scrollBar.hiddenHeight / scrollBar.travel;
        }

        MouseArea {
            id: dragArea
            anchors.fill: parent
            drag.target: handle
            drag.axis: Drag.YAxis
            drag.minimumY: 0
            drag.maximumY: Math.max(0, scrollBar.travel)
        }
    }

    Binding {
        target: handle
        property: "y"
        value: scrollBar.listView && scrollBar.hiddenHeight > 0
               ? scrollBar.listView.contentY * scrollBar.travel / scrollBar.hiddenHeight : 0
        when: !dragArea.pressed
        restoreMode: Binding.RestoreNone
    }
}
