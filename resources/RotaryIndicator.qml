import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0
import Quorvel.Worksurface 1.0

// The read-out beside one of the master section's side rotaries: the value the rotary
// changes and, optionally, a secondary value that a press of the rotary switches to. The
// mouse and the wheel do what the hardware rotary does.
Item {
    id: indicator

    property int rotaryIndex: 0
    property color color: colors.transparent
    property bool active: false
    property bool pressTogglesPrimaryAndSecondary: false
    property bool controllingSecondary: false
    property bool secondaryEnabled: false
    property bool secondaryActive: controllingSecondary
    property color inactiveColor: "gray"
    property bool highlightPrimary: false
    property bool highlightSecondary: false
    property bool animateColor: true
    property bool showPrimaryBackground: true
    property bool showSecondaryBackground: true
    readonly property bool touched: rotaryBinding.touched || mouseArea.pressed
                                    || (hoverCounts && mouseArea.containsMouse)
    readonly property bool pressed: rotaryBinding.pressed || mouseArea.pressed

    property int primaryUnit: Unit.None
    property string primaryPrefixText
    property real primaryValue
    property string primaryHintText
    property bool primaryShowZeroValue: true
    property int primaryValueTextSize: metrics.fontSizeLarge
    property int primaryValuePrecision: -1
    property int primaryUnitTextSize: metrics.fontSizeMedium
    property int primaryPrefixTextSize: metrics.fontSizeMedium
    property real primaryDbInfLimit: -90
    property string primarySuffixText

    property int secondaryUnit: Unit.None
    property string secondaryPrefixText
    property real secondaryValue
    property string secondaryHintText
    property bool secondaryShowZeroValue: true
    property int secondaryValueTextSize: metrics.fontSizeLarge
    property int secondaryValuePrecision: -1
    property int secondaryUnitTextSize: metrics.fontSizeMedium
    property int secondaryPrefixTextSize: metrics.fontSizeMedium
    property real secondaryDbInfLimit: -90
    property string secondarySuffixText

    signal primaryControlChanged(int valueChange)
    signal secondaryControlChanged(int valueChange)
    signal rotaryPressed()
    signal rotaryReleased()

    // Hovering counts as touching only with a mouse, off the console.
    readonly property bool hoverCounts: !consoleStatus.isConsole
    readonly property bool secondaryFunctionActive: secondaryEnabled && secondaryActive

    function changeBy(valueChange) {
        if (controllingSecondary)
            secondaryControlChanged(valueChange);
        else
            primaryControlChanged(valueChange);
    }

    function press() {
        if (pressTogglesPrimaryAndSecondary)
            controllingSecondary = !controllingSecondary;
        rotaryPressed();
    }

    implicitWidth: metrics.stripWidth
    implicitHeight: metrics.controlSizeExtraExtraLarge
    opacity: active ? 1 : 0
    enabled: active

    RotaryBinding {
        id: rotaryBinding
        objectName: "rotaryIndicatorBinding"
        connection: Surface.connection
        type: RotaryBinding.SideRotary
        sectionIndex: Surface.masterSectionIndex
        index: indicator.rotaryIndex
        color: indicator.color
        active: indicator.active

        onRotaryRotated: indicator.changeBy(value)
        onPressedChanged: {
            if (pressed)
                indicator.press();
            else
                indicator.rotaryReleased();
        }
    }

    MouseArea {
        id: mouseArea
        objectName: "rotaryIndicatorMouseArea"
        anchors.fill: parent
        hoverEnabled: indicator.hoverCounts
        onPressed: indicator.press()
        onReleased: indicator.rotaryReleased()
    }

    MouseScrollControl {
        mouseTarget: mouseArea
        minStepSize: 1
        onValueChanged: indicator.changeBy(value)
    }

    Rectangle {
        id: secondaryArea
        objectName: "rotaryIndicatorSecondaryArea"
        visible: indicator.secondaryEnabled
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: indicator.height * (indicator.secondaryFunctionActive ? 0.5 : 0.36)
        color: !indicator.showSecondaryBackground ? "transparent"
               : indicator.highlightSecondary || (indicator.touched && indicator.secondaryFunctionActive)
                 ? colors.mediumGrey : colors.channelDarkBg

        ValueColumn {
            anchors.fill: parent
            prominent: indicator.secondaryFunctionActive
            barColor: indicator.secondaryFunctionActive ? indicator.color : indicator.inactiveColor
            unit: indicator.secondaryUnit
            prefixText: indicator.secondaryPrefixText
            value: indicator.secondaryValue
            hintText: indicator.secondaryHintText
            showZeroValue: indicator.secondaryShowZeroValue
            valueTextSize: indicator.secondaryValueTextSize
            valuePrecision: indicator.secondaryValuePrecision
            unitTextSize: indicator.secondaryUnitTextSize
            prefixTextSize: indicator.secondaryPrefixTextSize
            dbInfLimit: indicator.secondaryDbInfLimit
            suffixText: indicator.secondarySuffixText
            objectNamePrefix: "secondary"
            animateColor: indicator.animateColor
        }
    }

    Rectangle {
        objectName: "rotaryIndicatorPrimaryArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: metrics.marginLarge
        anchors.bottom: indicator.secondaryEnabled ? secondaryArea.top : parent.bottom
        anchors.bottomMargin: indicator.secondaryEnabled ? 0 : metrics.marginLarge
        color: !indicator.showPrimaryBackground ? "transparent"
               : indicator.highlightPrimary || (indicator.touched && !indicator.secondaryFunctionActive)
                 ? colors.mediumGrey : colors.channelDarkBg

        ValueColumn {
            anchors.fill: parent
            prominent: !indicator.secondaryFunctionActive
            barColor: indicator.secondaryFunctionActive ? indicator.inactiveColor : indicator.color
            unit: indicator.primaryUnit
            prefixText: indicator.primaryPrefixText
            value: indicator.primaryValue
            hintText: indicator.primaryHintText
            showZeroValue: indicator.primaryShowZeroValue
            valueTextSize: indicator.primaryValueTextSize
            valuePrecision: indicator.primaryValuePrecision
            unitTextSize: indicator.primaryUnitTextSize
            prefixTextSize: indicator.primaryPrefixTextSize
            dbInfLimit: indicator.primaryDbInfLimit
            suffixText: indicator.primarySuffixText
            objectNamePrefix: "primary"
            animateColor: indicator.animateColor
        }
    }

    // One value of the indicator: the number right-aligned over its hint, with a colour
    // bar at the right edge. The value that the rotary does not change shows small and grey.
    component ValueColumn: Item {
        id: valueColumn

        property bool prominent: true
        property color barColor
        property int unit
        property string prefixText
        property real value
        property string hintText
        property bool showZeroValue
        property int valueTextSize
        property int valuePrecision
        property int unitTextSize
        property int prefixTextSize
        property real dbInfLimit
        property string suffixText
        property string objectNamePrefix
        property bool animateColor: true
        // A word before a number keeps a blank's distance from it.
        readonly property string spacedPrefix: prefixText.length > 0 && formatter.valueString.length > 0
                                               && !/\s$/.test(prefixText) ? prefixText + " " : prefixText
        // The texts stay clear of the bar and of the indicator's left edge.
        readonly property real textWidth: width - metrics.marginLarge * 3

        UnitFormatter {
            id: formatter
            unit: valueColumn.unit
            value: valueColumn.value
            valuePrecision: valueColumn.valuePrecision
            dbInfLimit: valueColumn.dbInfLimit
            showZeroValue: valueColumn.showZeroValue
        }

        Rectangle {
            objectName: valueColumn.objectNamePrefix + "Bar"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: metrics.marginLarge
            color: valueColumn.barColor

            Behavior on color {
                enabled: valueColumn.animateColor
                ColorAnimation { duration: metrics.fastTime }
            }
        }

        Column {
            anchors.right: parent.right
            anchors.rightMargin: metrics.marginLarge * 2
            anchors.verticalCenter: parent.verticalCenter

            UnitLabel {
                objectName: valueColumn.objectNamePrefix + "Label"
                anchors.right: parent.right
                prefixText: valueColumn.spacedPrefix
                valueText: formatter.valueString
                unitText: formatter.unitString
                suffixText: valueColumn.suffixText
                prefixTextSize: valueColumn.prominent ? valueColumn.prefixTextSize : metrics.fontSizeExtraSmall
                valueTextSize: valueColumn.prominent ? valueColumn.valueTextSize : metrics.fontSizeSmall
                unitTextSize: valueColumn.prominent ? valueColumn.unitTextSize : metrics.fontSizeExtraSmall
                color: valueColumn.prominent ? colors.lightText : "grey"
            }

            CommonText {
                objectName: valueColumn.objectNamePrefix + "Hint"
                anchors.right: parent.right
                width: Math.min(implicitWidth, valueColumn.textWidth)
                visible: text.length > 0
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignRight
                font.pixelSize: metrics.fontSizeSmall
                color: valueColumn.prominent ? colors.lightText : "grey"
                text: valueColumn.hintText
            }
        }
    }
}
