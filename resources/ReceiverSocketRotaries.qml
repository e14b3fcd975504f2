import QtQuick 2.15
import kestrune 1.0

// The trim of an insert send or of a direct output on the first side rotary, while the user
// picks the receivers of a channel's output.
RotaryControlColumn {
    id: column

    property var insertObject: null
    property var directOutObject: null
    property bool routingViewActive: false
    property bool routingSupportsTrim: false

    readonly property bool insertGiven: insertObject !== null && insertObject !== undefined
    readonly property bool directOutGiven: directOutObject !== null && directOutObject !== undefined

    rotaryIndicator1: insertGiven ? sendTrimIndicator : directOutGiven ? directOutTrimIndicator : null

    Component {
        id: sendTrimIndicator

        RotaryIndicator {
            objectName: "sendTrimIndicator"
            color: colors.inputChannel
            primaryUnit: Unit.Decibel
            primaryValue: column.insertGiven ? column.insertObject.sendTrim : 0.0
            primaryHintText: qsTr("Send Trim") + phrase.isTranslatable
            active: column.insertGiven && column.routingSupportsTrim && column.routingViewActive
            showPrimaryBackground: touched

            onPrimaryControlChanged: {
                if (column.insertGiven && column.routingSupportsTrim)
                    column.insertObject.sendTrim = column.insertObject.sendTrim + valueChange / 5;
            }
        }
    }

    Component {
        id: directOutTrimIndicator

        RotaryIndicator {
            objectName: "directOutTrimIndicator"
            color: colors.inputChannel
            primaryUnit: Unit.Decibel
            primaryValue: column.directOutGiven ? column.directOutObject.trim : 0.0
            primaryHintText: qsTr("Direct Out Trim") + phrase.isTranslatable
            active: column.directOutGiven && column.routingViewActive
            showPrimaryBackground: touched

            onPrimaryControlChanged: {
                if (column.directOutGiven)
                    column.directOutObject.trim = column.directOutObject.trim + valueChange / 5;
            }
        }
    }
}
