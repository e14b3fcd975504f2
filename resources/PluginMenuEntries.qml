import QtQuick 2.5
import Quorvel.Components 2.0
import Kestrune.Extensions 1.0

// The plug-in entries of the main menu: "Extensions" when there are several plug-ins, the
// one plug-in itself when there is one, nothing without plug-ins.
Column {
    id: entries

    PluginListModel {
        id: pluginListModel
    }

    MenuItem {
        id: extensionsItem
        objectName: "extensionsMenuItem"
        text: qsTr("Extensions") + phrase.isTranslatable
        icon: "img/mainmenu/remotes"
        iconColor: colors.extensionsMenu
        visible: pluginListModel.count > 1
        enabled: consoleStatus.isConsole || consoleStatus.inDeveloperMode
        onClicked: viewStack.openView("ExtensionMenu.qml", extensionsItem.text, {}, false)
    }

    Repeater {
        model: pluginListModel.count === 1 ? pluginListModel : 0

        ExtensionDelegate {
            objectName: "singleExtension"
            name: pluginName
            icon: pluginIconUrl
            iconColor: pluginColor
            enabled: pluginProvidesView
            onClicked: viewStack.openView(pluginViewUrl, pluginViewHeader,
                                          { "pluginModel": pluginModel, "titleColor": pluginColor }, false)
        }
    }
}
