import QtQuick 2.15
import Quorvel.Components 2.0

// A short confirmation (for example after saving): a box with an icon and a text in the
// middle of a screen, shown for a moment by show().
Item {
    id: indicator

    property string text
    property string subText: ""
    property int subTextSize: metrics.fontSizeLarge
    property url iconSource: "img/common/checkmark"

    function show() {
        timer.restart();
    }

    anchors.right: parent ? parent.right : undefined
    height: parent ? parent.height : 0
    width: settings.screenWidth

    Timer {
        id: timer
        objectName: "indicatorTimer"
        interval: metrics.slowTime * 3
        repeat: false
    }

    Rectangle {
        id: box
        objectName: "indicatorBox"
        anchors.centerIn: parent
        width: metrics.stripWidth * 2.5
        height: width
        radius: metrics.marginExtraLarge
        color: colors.background
        opacity: timer.running ? 1 : 0
        visible: opacity > 0

        Behavior on opacity { NumberAnimation { duration: metrics.fastTime } }

        Column {
            anchors.centerIn: parent
            width: parent.width - 2 * metrics.marginExtraLarge

            Image {
                objectName: "indicatorIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                width: box.width / 3
                height: width
                source: indicator.iconSource
                fillMode: Image.PreserveAspectFit
            }

            Item {
                width: 1
                height: metrics.marginExtraLarge
            }

            CommonText {
                objectName: "indicatorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: metrics.fontSizeLarge
                color: colors.lightText
                elide: Text.ElideRight
                text: indicator.text
            }

            CommonText {
                objectName: "indicatorSubText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: indicator.subTextSize
                color: colors.lightText
                elide: Text.ElideRight
                visible: indicator.subText.length > 0
                text: indicator.subText
            }
        }
    }
}
