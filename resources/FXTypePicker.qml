import QtQuick 2.15
import kestrune 1.0
import Kestrune.FX 1.0
import Quorvel.Components 2.0
import "qrc:/javascript/EffectFunctions.js" as EffectFunctions

// Chooses the type of an effect slot in two steps: first a group, then, for a group of
// several types, one of its types. A type that needs one of the console's delay engines is
// offered only while one is free or the slot already holds one (whose engine it would take
// over).
Dialog {
    id: picker

    // The effect slot.
    property QtObject effectObject: null
    // The types of the group chosen last are shown.
    property bool showingTypes: false
    readonly property int currentType: effectObject ? effectObject.type : Effect.None
    // The group follows the type; reading the type first makes the binding follow it.
    readonly property int currentGroup: effectObject && effectObject.type >= 0 ? effectObject.group : Effect.Group_None
    readonly property bool holdsDelayEngine: EffectFunctions.isSharcDelayModule(currentType)
    readonly property int freeDelayEngines: consoleLimitMonitor.freeSharcDelayCount
    readonly property int columns: 6

    // The groups in the order offered; a group of one type stands for that type.
    readonly property var groups: [
        {"name": qsTr("None") + phrase.isTranslatable, "group": Effect.Group_None, "type": Effect.None},
        {"name": qsTr("Reverb") + phrase.isTranslatable, "group": Effect.Group_Reverb, "type": -1,
            "colorType": Effect.Reverb_LargeHall},
        {"name": qsTr("Delay") + phrase.isTranslatable, "group": Effect.Group_Delay, "type": -1,
            "colorType": Effect.Delay_StudioDelay},
        {"name": qsTr("Enhancer") + phrase.isTranslatable, "group": Effect.Group_Enhancer, "type": Effect.Enhancer},
        {"name": qsTr("Chorus") + phrase.isTranslatable, "group": Effect.Group_Chorus, "type": -1,
            "colorType": Effect.Chorus_Guitar},
        {"name": qsTr("Flanger") + phrase.isTranslatable, "group": Effect.Group_Flanger, "type": Effect.Flanger},
        {"name": qsTr("Stereo Thicken") + phrase.isTranslatable, "group": Effect.Group_StereoThicken,
            "type": Effect.StereoThicken}
    ]

    signal effectTypePicked(var type)

    function typeAllowed(type) {
        return !EffectFunctions.isSharcDelayModule(type) || freeDelayEngines > 0 || holdsDelayEngine;
    }

    // The free delay engines for a type that needs one; -1 (nothing shown) for the others.
    function allocationsFor(type) {
        return EffectFunctions.isSharcDelayModule(type) ? freeDelayEngines : -1;
    }

    function chooseGroup(entry) {
        if (entry.type >= 0) {
            effectTypePicked(entry.type);
            return;
        }
        typeModel.setEffectGroupFilter(entry.group);
        showingTypes = true;
    }

    function chooseType(row, type) {
        if (row === 0)
            showingTypes = false;
        else
            effectTypePicked(type);
    }

    title: qsTr("Select Effect") + phrase.isTranslatable

    FilteredEffectTypeModel {
        id: typeModel
    }

    Grid {
        id: groupGrid
        objectName: "fxGroupGrid"
        anchors.centerIn: parent
        visible: !picker.showingTypes
        columns: picker.columns
        spacing: metrics.stripMargin

        Repeater {
            model: picker.groups

            FXTypePickerItem {
                readonly property bool single: modelData.type >= 0

                objectName: "fxGroupCell" + index
                name: single ? modelData.name : modelData.name + "..."
                iconSource: EffectFunctions.iconForGroup(modelData.group)
                color: EffectFunctions.colorForType(single ? modelData.type : modelData.colorType)
                selected: picker.currentGroup === modelData.group
                enabled: !single || picker.typeAllowed(modelData.type)
                allocationsLeft: single ? picker.allocationsFor(modelData.type) : -1
                onClicked: picker.chooseGroup(modelData)
            }
        }
    }

    Grid {
        id: typeGrid
        objectName: "fxTypeGrid"
        anchors.centerIn: parent
        visible: picker.showingTypes
        columns: picker.columns
        spacing: metrics.stripMargin

        Repeater {
            model: typeModel

            FXTypePickerItem {
                readonly property bool back: index === 0

                objectName: "fxTypeCell" + index
                name: back ? qsTr("Back") + phrase.isTranslatable : effectTypeName
                iconSource: back ? "img/common/undo" : EffectFunctions.iconForType(effectType)
                color: back ? colors.fxMenu : EffectFunctions.colorForType(effectType)
                selected: !back && picker.currentType === effectType
                enabled: back || picker.typeAllowed(effectType)
                allocationsLeft: back ? -1 : picker.allocationsFor(effectType)
                onClicked: picker.chooseType(index, effectType)
            }
        }
    }
}
