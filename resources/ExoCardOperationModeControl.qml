import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// How a V2424 card in the port runs: two cards in a cascade or one as the other's spare.
Column {
    id: control

    property var port: null

    readonly property bool hasPort: port !== null && port !== undefined

    function choose(mode) {
        if (hasPort)
            port.exoCardOperationMode = mode;
    }

    spacing: metrics.marginLarge

    CommonText {
        objectName: "operationModeHeader"
        font.pixelSize: metrics.fontSizeMedium
        text: qsTr("V2424 operation mode") + phrase.isTranslatable
    }

    Row {
        spacing: metrics.marginLarge

        TextButton {
            objectName: "cascadeButton"
            width: metrics.stripWidth
            height: metrics.stripBlockHeightSmall
            text: qsTr("Cascade") + phrase.isTranslatable
            checked: control.hasPort && control.port.exoCardOperationMode === Port.Cascade
            color: checked ? colors.menuButtonChecked : containsPress ? colors.pushButtonPressed : colors.pushButton
            onClicked: control.choose(Port.Cascade)
        }

        TextButton {
            objectName: "redundantButton"
            width: metrics.stripWidth
            height: metrics.stripBlockHeightSmall
            text: qsTr("Redundant") + phrase.isTranslatable
            checked: control.hasPort && control.port.exoCardOperationMode === Port.Redundant
            color: checked ? colors.menuButtonChecked : containsPress ? colors.pushButtonPressed : colors.pushButton
            onClicked: control.choose(Port.Redundant)
        }
    }
}
