import QtQuick 2.5
import Quorvel.Components 2.0
import kestrune 1.0
import Kestrune.Extensions 1.0

// Every installed plug-in; a tap opens the plug-in's own view.
View {
    id: extensionMenu

    title: qsTr("Extensions") + phrase.isTranslatable
    titleColor: colors.extensionsMenu

    PluginListModel {
        id: pluginListModel
    }

    MenuHeader {
        id: header
        objectName: "extensionsHeader"
        anchors.top: parent.top
        anchors.topMargin: metrics.stripBlockHeightSmall
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Available Extensions") + phrase.isTranslatable
        iconSource: "img/mainmenu/remotes"
    }

    ListView {
        id: extensionList
        objectName: "extensionList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: metrics.stripMargin * 2
        width: metrics.stripWidth * 4
        spacing: metrics.stripMargin
        clip: true
        interactive: contentHeight > height
        model: pluginListModel

        delegate: ExtensionDelegate {
            width: extensionList.width
            name: pluginName
            description: pluginDescription
            icon: pluginIconUrl
            iconColor: pluginColor
            enabled: pluginProvidesView
            onClicked: viewStack.openView(pluginViewUrl, pluginViewHeader,
                                          { "pluginModel": pluginModel, "titleColor": pluginColor }, false)
        }
    }
}
