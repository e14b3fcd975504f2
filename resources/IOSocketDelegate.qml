import QtQuick 2.15
import Kestrune.Components 1.0
import Quorvel.Components 2.0

// One tile of a card's socket grid: the socket's name, its level meter and the recall-safe
// outline; a click anywhere selects the socket.
Item {
    id: delegate

    readonly property alias pressed: mouseArea.pressed
    property string socketText
    // Set by the card view for its own use; the tile does not show it.
    property string socketNumberText
    property color color: colors.menuButtonOn
    property var meterModel: null
    property bool safeEnabled: false
    property bool cardConformsToHardware: true

    signal socketSelected()

    ColorButtonBackground {
        id: background
        objectName: "socketBackground"
        anchors.fill: parent
        anchors.margins: metrics.stripMargin / 2
        bgColor: delegate.color
        cornerRadius: metrics.stripMargin / 2
        dimmed: mouseArea.pressed
        border.color: delegate.safeEnabled ? colors.safe : delegate.color

        CommonText {
            objectName: "socketName"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: meter.left
            anchors.margins: metrics.marginSmall
            font.pixelSize: metrics.fontSizeSmall
            fontSizeMode: Text.Fit
            minimumPixelSize: 1
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: delegate.cardConformsToHardware ? colors.lightText : "red"
            text: delegate.socketText + phrase.isTranslatable
        }

        Meter {
            id: meter
            objectName: "socketMeter"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: metrics.marginMedium
            width: metrics.meterThicknessSmall
            model: delegate.meterModel
            backgroundColor: colors.channelLightBg
            peakSize: metrics.meterPeakSize
            peakColor: colors.lightText
        }
    }

    MouseArea {
        id: mouseArea
        objectName: "socketMouseArea"
        anchors.fill: parent
        onClicked: delegate.socketSelected()
    }
}
