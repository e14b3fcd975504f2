import QtQuick 2.15
import Kestrune.Ranges 1.0

// A channel's tube block in the input-processing column: its icon, faint while the block is
// off, and the drive and bias, each over a bar of its range. A click opens the
// input-processing page.
StripBlock {
    id: valvoraBlock

    // The tube facade of the channel.
    property QtObject valvora: null
    property bool safe: false

    readonly property bool valvoraOn: valvora ? valvora.enabled : false
    readonly property color textColor: valvoraOn ? colors.lightText : colors.lightGrey

    implicitWidth: 120
    implicitHeight: 60
    onClicked: openInputProcessingView()

    Rectangle {
        objectName: "valvoraSafeBorder"
        anchors.fill: parent
        visible: valvoraBlock.safe
        color: "transparent"
        border.color: colors.darkRed
        border.width: 2
    }

    Image {
        id: icon
        objectName: "valvoraIcon"
        x: metrics.marginSmall
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(parent.height - 2 * metrics.marginSmall, metrics.controlSizeSmall)
        height: width
        fillMode: Image.PreserveAspectFit
        source: "img/channelsetup/valvora"
        opacity: valvoraBlock.valvoraOn ? 1 : 0.5
    }

    Column {
        anchors.left: icon.right
        anchors.leftMargin: metrics.marginSmall
        anchors.right: parent.right
        anchors.rightMargin: metrics.marginSmall
        anchors.verticalCenter: parent.verticalCenter
        spacing: metrics.marginExtraSmall

        Repeater {
            // A fixed model, so that the rows stay while the values change.
            model: ["drive", "bias"]

            Column {
                id: row

                readonly property bool isDrive: index === 0
                readonly property real value: !valvoraBlock.valvora ? 0
                                              : isDrive ? valvoraBlock.valvora.drive : valvoraBlock.valvora.bias
                readonly property real minimum: isDrive ? TubeRange.MinDriveValue : TubeRange.MinBiasValue
                readonly property real maximum: isDrive ? TubeRange.MaxDriveValue : TubeRange.MaxBiasValue

                width: parent.width

                Item {
                    width: parent.width
                    height: valueText.implicitHeight

                    Text {
                        objectName: modelData + "Title"
                        text: (row.isDrive ? qsTr("Drive") : qsTr("Bias")) + phrase.isTranslatable
                        color: valvoraBlock.textColor
                        font.pixelSize: metrics.fontSizeSmall
                    }
                    Text {
                        id: valueText
                        objectName: modelData + "Value"
                        anchors.right: parent.right
                        text: row.value.toFixed(row.isDrive ? 1 : 0)
                        color: valvoraBlock.textColor
                        font.pixelSize: metrics.fontSizeSmall
                    }
                }
                Item {
                    width: parent.width
                    height: 3

                    Rectangle {
                        objectName: modelData + "Bar"
                        width: parent.width * Math.max(0, Math.min(1, (row.value - row.minimum)
                                                                     / (row.maximum - row.minimum)))
                        height: parent.height
                        color: valvoraBlock.textColor
                    }
                }
            }
        }
    }
}
