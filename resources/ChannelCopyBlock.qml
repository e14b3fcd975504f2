import QtQuick 2.15
import Quorvel.Components 2.0

// One item of a copy choice: a tap toggles its selection while the block is enabled. The
// block's enabled state gates taps only; the item itself stays as the model has it.
MouseArea {
    id: block

    property QtObject scope: null
    property int fontSize: metrics.fontSizeMedium
    property string overrideText: ""
    // Selected but taken along by another item: drawn darker.
    property bool effectiveDisabled: false
    readonly property bool selected: scope ? scope.selected : false

    width: metrics.stripWidth
    height: metrics.controlSizeExtraLarge
    opacity: enabled ? 1.0 : 0.5
    onClicked: scope.selected = !scope.selected

    Rectangle {
        objectName: "copyBlockFill"
        anchors.fill: parent
        radius: metrics.stripMargin
        color: block.selected && block.enabled ? colors.darkGreen
               : block.selected && block.effectiveDisabled ? Qt.darker(colors.darkGreen)
               : colors.channelLightBg
    }

    CommonText {
        objectName: "copyBlockText"
        anchors.fill: parent
        anchors.margins: metrics.marginSmall
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.pixelSize: block.fontSize
        color: colors.lightText
        text: block.overrideText !== "" ? block.overrideText : (block.scope ? block.scope.name : "")
    }
}
