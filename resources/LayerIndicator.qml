import QtQuick 2.15
import Quorvel.Components 2.0

// The layer badges of the channel view: at every layer change a layers icon with the layer's
// number shows at the centre of each screen and fades out. The last screen has none while the
// master bank takes it.
Item {
    id: indicator

    // The layer index; the badges show it counted from 1.
    property int layerIndex: 0
    property int screenCount: settings.numberOfScreens
    property bool masterBankShown: false
    readonly property real screenWidth: settings.screenWidth
    readonly property int badgeCount: Math.max(0, masterBankShown ? screenCount - 1 : screenCount)
    readonly property alias fading: fade.running

    function show() {
        fade.stop();
        badges.opacity = 1;
        fade.start();
    }

    Item {
        id: badges
        objectName: "layerBadges"
        anchors.fill: parent
        opacity: 0
        visible: opacity > 0

        Repeater {
            model: indicator.badgeCount

            Rectangle {
                objectName: "layerBadge"
                x: index * indicator.screenWidth + (indicator.screenWidth - width) / 2
                y: (badges.height - height) / 2
                width: metrics.stripWidth * 2
                height: metrics.stripWidth
                radius: metrics.stripMargin
                color: colors.channelLightBg

                Row {
                    anchors.centerIn: parent
                    spacing: metrics.marginLarge

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: metrics.imageButtonSize
                        height: width
                        source: "img/common/layers"
                        fillMode: Image.PreserveAspectFit
                    }

                    CommonText {
                        objectName: "layerNumber"
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: metrics.fontSizeExtraLarge
                        text: String(indicator.layerIndex + 1)
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: fade
        objectName: "layerFade"
        target: badges
        property: "opacity"
        from: 1
        to: 0
        duration: metrics.slowTime
    }
}
