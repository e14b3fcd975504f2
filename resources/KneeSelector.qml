import QtQuick 2.15
import kestrune 1.0

// The knee of a compressor: soft, medium or hard, one button each; the current knee's
// button is filled.
Column {
    id: kneeSelector

    // The current knee (DynamicsProcessor.SoftKnee, MediumKnee or HardKnee).
    property int knee: DynamicsProcessor.SoftKnee
    property color checkedColor: colors.mediumGrey
    property real buttonSize: metrics.controlSizeLarge

    signal kneeSelected(int value)

    spacing: metrics.marginSmall

    Repeater {
        model: [
            { name: "kneeSoft", text: qsTr("Soft") + phrase.isTranslatable, image: "img/knee-soft.png",
              knee: DynamicsProcessor.SoftKnee },
            { name: "kneeMed", text: qsTr("Med") + phrase.isTranslatable, image: "img/knee-med.png",
              knee: DynamicsProcessor.MediumKnee },
            { name: "kneeHard", text: qsTr("Hard") + phrase.isTranslatable, image: "img/knee-hard.png",
              knee: DynamicsProcessor.HardKnee }
        ]

        ImageButton {
            objectName: modelData.name
            width: kneeSelector.buttonSize
            height: kneeSelector.buttonSize
            sourceSize.width: kneeSelector.buttonSize * 0.5
            sourceSize.height: kneeSelector.buttonSize * 0.5
            imageSource: modelData.image
            buttonText: modelData.text
            checked: kneeSelector.knee === modelData.knee
            color: checked ? kneeSelector.checkedColor : colors.channelDarkBg
            onClicked: kneeSelector.kneeSelected(modelData.knee)
        }
    }
}
