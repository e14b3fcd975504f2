import QtQuick 2.15
import kestrune 1.0

// A parking strip over the boundary of two screens in Edit mode, with arrows pointing away from
// the boundary. A channel dropped on it stays parked there until it is picked up again; when
// the overview leaves Edit mode it goes back to its position.
Item {
    id: edge

    property QtObject overview: null
    property int area: 0
    readonly property var parkedHere: overview ? overview.parkedOn(area) : []

    function dropChannel(source) {
        return !!overview && overview.park(source, area);
    }

    Rectangle {
        anchors.fill: parent
        color: colors.channelDarkBg
        opacity: 0.8
    }

    Text {
        objectName: "edgeArrowLeft"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        color: colors.lightGrey
        font.pixelSize: metrics.fontSizeLarge
        text: "\u25C0"
    }

    Text {
        objectName: "edgeArrowRight"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        color: colors.lightGrey
        font.pixelSize: metrics.fontSizeLarge
        text: "\u25B6"
    }

    DropArea {
        objectName: "edgeDropArea"
        anchors.fill: parent
        keys: ["overviewChannel"]
        onDropped: {
            if (edge.dropChannel(drop.source))
                drop.accept();
            else
                drop.accepted = false;
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: metrics.stripMargin

        Repeater {
            model: edge.parkedHere

            OverviewChannelDelegate {
                objectName: "parkedChannel"
                overview: edge.overview
                width: edge.width
                height: metrics.outputBlockHeight / 2
                channel: modelData.channel
                sourceModel: modelData.source.sourceModel
                dragType: modelData.source.dragType
                parkingView: true
                small: true
                acceptsDrops: false
            }
        }
    }
}
