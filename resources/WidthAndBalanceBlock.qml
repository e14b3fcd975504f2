import QtQuick 2.15

// The balance and width of a stereo input channel in the input-processing column: each value
// × 100 with one decimal over a bar from -1 to 1; light while either is off its centre. A click
// opens the input-processing page.
StripBlock {
    id: widthAndBalance

    // The input facade of the channel.
    property QtObject input: null
    property bool safe: false

    readonly property real balance: input ? input.balance : 0
    readonly property real stereoWidth: input ? input.width : 0
    readonly property color textColor: balance !== 0 || stereoWidth !== 0 ? colors.lightText : colors.lightGrey

    implicitWidth: 120
    implicitHeight: 60
    onClicked: openInputProcessingView()

    Rectangle {
        objectName: "widthAndBalanceSafeBorder"
        anchors.fill: parent
        visible: widthAndBalance.safe
        color: "transparent"
        border.color: colors.darkRed
        border.width: 2
    }

    Column {
        x: metrics.marginSmall
        y: metrics.marginSmall
        width: parent.width - 2 * metrics.marginSmall
        spacing: metrics.marginExtraSmall

        Repeater {
            // A fixed model, so that the rows stay while the values change.
            model: ["balance", "width"]

            Column {
                id: row

                readonly property bool isBalance: index === 0
                readonly property real value: isBalance ? widthAndBalance.balance : widthAndBalance.stereoWidth

                width: parent.width

                Item {
                    width: parent.width
                    height: valueText.implicitHeight

                    Text {
                        objectName: modelData + "Title"
                        text: (row.isBalance ? qsTr("Balance") : qsTr("Width")) + phrase.isTranslatable
                        color: widthAndBalance.textColor
                        font.pixelSize: metrics.fontSizeSmall
                    }
                    Text {
                        id: valueText
                        objectName: modelData + "Value"
                        anchors.right: parent.right
                        text: (row.value * 100).toFixed(1)
                        color: widthAndBalance.textColor
                        font.pixelSize: metrics.fontSizeSmall
                    }
                }
                Item {
                    width: parent.width
                    height: 3

                    // The bar runs from the centre towards the value.
                    Rectangle {
                        objectName: modelData + "Bar"
                        x: parent.width / 2 * (1 + Math.min(0, row.value))
                        width: parent.width / 2 * Math.abs(row.value)
                        height: parent.height
                        color: widthAndBalance.textColor
                    }
                }
            }
        }
    }
}
