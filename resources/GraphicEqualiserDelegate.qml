import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0

// The tile of one graphic equaliser in a grid over the session's graphic-EQ model: its band
// curve, number (in its gang's colour, with a link, while it belongs to a gang), safe
// padlock, input and output meters and a frame while safe or picked.
Item {
    id: delegate

    property bool picked: false
    property bool showSafe: true
    property bool active: false
    property int minHighlightIndex: -1
    property int maxHighlightIndex: -1
    // The equaliser and its row, as the model hands them to its delegates.
    readonly property QtObject equaliser: modelData
    readonly property int number: index + 1
    readonly property bool safe: equaliser ? equaliser.safeEnabled : false
    readonly property bool ganged: equaliser ? equaliser.belongsToGang : false

    Rectangle {
        objectName: "geqTileBackground"
        anchors.fill: parent
        color: colors.geqBackground
    }

    Row {
        id: meters
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginMedium
        spacing: metrics.marginSmall

        Meter {
            objectName: "geqInputMeter"
            width: 4
            height: meters.height
            model: delegate.equaliser ? delegate.equaliser.inputMeter : null
        }
        Meter {
            objectName: "geqOutputMeter"
            width: 4
            height: meters.height
            model: delegate.equaliser ? delegate.equaliser.outputMeter : null
        }
    }

    GEQItem {
        objectName: "geqTileCurve"
        anchors.left: parent.left
        anchors.right: meters.left
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginMedium
        bandModel: delegate.equaliser ? delegate.equaliser.bands : null
        barWidth: 3
        enabled: delegate.equaliser ? delegate.equaliser.enabled : false
        active: delegate.active
        bandColor: delegate.active ? colors.lightText : colors.geqHighlight
        highlightMinIndex: delegate.minHighlightIndex
        highlightMaxIndex: delegate.maxHighlightIndex
    }

    Row {
        id: header
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: metrics.marginMedium
        spacing: metrics.marginSmall
        height: metrics.controlSizeSmall

        NumberLabel {
            objectName: "geqNumber"
            width: metrics.controlSizeMedium
            height: parent.height
            color: delegate.ganged ? delegate.equaliser.gangColor : "transparent"
            fontSize: metrics.fontSizeMedium
            text: delegate.number

            Image {
                objectName: "geqGangLink"
                anchors.left: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: parent.height
                height: width
                visible: delegate.ganged
                source: "img/common/link"
            }
        }
    }

    Image {
        objectName: "geqPadlock"
        anchors.right: meters.left
        anchors.top: parent.top
        anchors.margins: metrics.marginMedium
        width: metrics.controlSizeSmall
        height: width
        visible: delegate.safe
        source: "img/common/padlock-closed"
    }

    GEQRoutingLabel {
        objectName: "geqTileRouting"
        anchors.left: parent.left
        anchors.right: meters.left
        anchors.bottom: parent.bottom
        anchors.margins: metrics.marginMedium
        receiverSocket: delegate.equaliser ? delegate.equaliser.receiverSocket : null
        senderSocket: delegate.equaliser ? delegate.equaliser.senderSocket : null
    }

    Rectangle {
        objectName: "geqFrame"
        anchors.fill: parent
        color: "transparent"
        border.width: visible ? metrics.marginSmall : 0
        border.color: delegate.safe && delegate.showSafe ? colors.safe : "white"
        visible: (delegate.safe && delegate.showSafe) || delegate.picked
    }
}
