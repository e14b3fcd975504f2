import QtQuick 2.15
import Quorvel.Components 2.0

// One block of a strip in the recall-safe views: filled with the safe colour while locked,
// with a padlock beside it.
MouseArea {
    id: block

    enum LockPosition { Left, Right }

    property string text
    property int fontSize: metrics.fontSizeMedium
    property bool locked: false
    property bool showPadlock: true
    property color safeEnabledBlockColor: colors.safe
    property color safeDisabledBlockColor: colors.channelLightBg
    property int lockPosition: SafeBlock.Left

    width: metrics.stripWidth
    height: metrics.controlSizeExtraLarge
    opacity: enabled ? 1.0 : 0.5

    Rectangle {
        objectName: "safeBlockFill"
        anchors.fill: parent
        radius: metrics.stripMargin
        color: block.locked && block.enabled ? block.safeEnabledBlockColor : block.safeDisabledBlockColor
    }

    CommonText {
        objectName: "safeBlockText"
        anchors.fill: parent
        anchors.margins: metrics.marginSmall
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.pixelSize: block.fontSize
        color: colors.lightText
        text: block.text
    }

    Image {
        objectName: "safeBlockPadlock"
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: block.lockPosition === SafeBlock.Left ? parent.left : undefined
        anchors.left: block.lockPosition === SafeBlock.Right ? parent.right : undefined
        width: metrics.controlSizeMedium
        height: width
        fillMode: Image.PreserveAspectFit
        visible: block.locked && block.showPadlock
        source: "img/common/padlock-closed"
    }
}
