import QtQuick 2.15
import Quorvel.Components 2.0
import Quorvel.Worksurface 1.0

// A developer page for trying out the theme: every colour of the palette in a list, the
// selected one in a swatch with its red, green and blue parts. The master section's side
// encoders edit it: encoder 1 shows the colour, encoders 2 to 4 turn its red, green and blue.
// The palette itself never changes; the page keeps the edited colours beside the originals.
View {
    id: view

    readonly property int swatchSize: 128
    readonly property int channelSteps: 255
    readonly property string selectedName: colorList.currentIndex >= 0 ? colorModel.get(colorList.currentIndex).name
                                                                          : ""
    property color selectedColor: "black"

    // The palette's entries that are colours; lists such as the automixer block colours and
    // everything that is not a property value are left out.
    function isColor(value) {
        return value !== null && typeof value === "object" && !Array.isArray(value) && value.r !== undefined
                && value.hslLightness !== undefined;
    }

    function showSelected() {
        selectedColor = colorList.currentIndex >= 0 ? colorModel.get(colorList.currentIndex).newColor : "black";
    }

    // Moves one part ("r", "g" or "b") of the selected colour by a number of steps of 1/255.
    function changeChannel(channel, steps) {
        if (!visible || colorList.currentIndex < 0)
            return;
        var parts = { "r": selectedColor.r, "g": selectedColor.g, "b": selectedColor.b };
        parts[channel] = Math.min(1, Math.max(0, parts[channel] + steps / channelSteps));
        var changed = Qt.rgba(parts.r, parts.g, parts.b, selectedColor.a);
        colorModel.setProperty(colorList.currentIndex, "newColor", changed.toString());
        selectedColor = changed;
    }

    title: qsTr("Theming") + phrase.isTranslatable
    titleColor: "white"

    Component.onCompleted: {
        for (var key in colors) {
            var value = colors[key];
            if (isColor(value))
                colorModel.append({ "name": key, "originalColor": value.toString(), "newColor": value.toString() });
        }
        showSelected();
    }

    // Colours are kept as their names ("#rrggbb", "#aarrggbb"), which list models hold.
    ListModel {
        id: colorModel
    }

    ListView {
        id: colorList
        objectName: "themingColorList"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: channelColumn.left
        anchors.rightMargin: metrics.marginLarge
        clip: true
        model: colorModel
        onCurrentIndexChanged: view.showSelected()

        delegate: ThemingViewColorItem {
            width: colorList.width
            name: model.name
            originalColor: model.originalColor
            newColor: model.newColor
        }
    }

    Column {
        id: channelColumn
        objectName: "themingChannelColumn"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: view.swatchSize
        height: view.swatchSize * 4

        Rectangle {
            objectName: "themingSwatch"
            width: view.swatchSize
            height: view.swatchSize
            color: view.selectedColor

            Text {
                objectName: "themingSwatchName"
                anchors.fill: parent
                anchors.margins: metrics.marginMedium
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WrapAnywhere
                color: colors.lightText
                font.pixelSize: metrics.fontSizeSmall
                text: view.selectedName.toUpperCase()
            }
        }

        ThemingViewColorIndicator {
            id: redIndicator
            objectName: "themingRedIndicator"
            width: view.swatchSize
            channel: "r"
            key: view.selectedColor
        }

        ThemingViewColorIndicator {
            id: greenIndicator
            objectName: "themingGreenIndicator"
            width: view.swatchSize
            channel: "g"
            key: view.selectedColor
        }

        ThemingViewColorIndicator {
            id: blueIndicator
            objectName: "themingBlueIndicator"
            width: view.swatchSize
            channel: "b"
            key: view.selectedColor
        }
    }

    // The side encoders are counted from 0.
    RotaryBinding {
        objectName: "themingEncoder1"
        connection: Surface.connection
        type: RotaryBinding.SideRotary
        sectionIndex: Surface.masterSectionIndex
        index: 0
        active: view.visible
        color: view.selectedColor
    }

    RotaryBinding {
        objectName: "themingEncoder2"
        connection: Surface.connection
        type: RotaryBinding.SideRotary
        sectionIndex: Surface.masterSectionIndex
        index: 1
        active: view.visible
        color: redIndicator.displayColor
        onRotaryRotated: view.changeChannel("r", value)
    }

    RotaryBinding {
        objectName: "themingEncoder3"
        connection: Surface.connection
        type: RotaryBinding.SideRotary
        sectionIndex: Surface.masterSectionIndex
        index: 2
        active: view.visible
        color: greenIndicator.displayColor
        onRotaryRotated: view.changeChannel("g", value)
    }

    RotaryBinding {
        objectName: "themingEncoder4"
        connection: Surface.connection
        type: RotaryBinding.SideRotary
        sectionIndex: Surface.masterSectionIndex
        index: 3
        active: view.visible
        color: blueIndicator.displayColor
        onRotaryRotated: view.changeChannel("b", value)
    }
}
