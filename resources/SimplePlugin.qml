import QtQuick 2.5
import QtQuick.Controls 2.2
import Quorvel.Components 2.0

// The view of a core plug-in that brings no view of its own: one switch that enables or
// disables it.
View {
    id: simplePlugin

    // The plug-in's view model, set by the opener.
    property QtObject pluginModel: null
    readonly property bool pluginEnabled: pluginModel !== null && pluginModel.enabled

    title: qsTr("Plugin Settings") + phrase.isTranslatable

    Button {
        id: enableButton
        objectName: "pluginEnableButton"
        anchors.centerIn: parent
        checkable: true
        checked: simplePlugin.pluginEnabled
        enabled: simplePlugin.pluginModel !== null
        text: qsTr("Plugin ") + (simplePlugin.pluginEnabled ? qsTr("Enabled") : qsTr("Disabled")) + phrase.isTranslatable
        onClicked: simplePlugin.pluginModel.enabled = !simplePlugin.pluginModel.enabled
    }
}
