import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// Logging options for developers: the severity the EXO library logs at.
View {
    id: view

    readonly property int level: settings.exoLoggingLevel
    readonly property real entryWidth: metrics.stripWidth * 4 - 2 * metrics.marginLarge

    function levelSuffix(value) {
        switch (value) {
        case ConsoleSettingsBase.Debug:
            return " - Debug";
        case ConsoleSettingsBase.Warning:
            return " - Warning";
        default:
            return " - Info";
        }
    }

    title: "Logging"
    titleColor: colors.diagnosticsMenu

    Column {
        x: metrics.stripWidth
        y: metrics.marginTop
        spacing: metrics.stripMargin * 2

        MenuHeader {
            objectName: "loggingHeader"
            width: view.entryWidth * 2
            text: "Logging and loggin options"
            subText: "This menu allows changing logging options and view logs at some point"
        }

        MenuItem {
            objectName: "exoLogLevelEntry"
            width: view.entryWidth
            text: qsTr("EXO Log level") + phrase.isTranslatable + view.levelSuffix(view.level)
            subText: qsTr("Change the log severity the EXO library uses for logging") + phrase.isTranslatable
            icon: view.level === ConsoleSettingsBase.Debug ? "img/common/vertical-drag-arrow"
                  : view.level === ConsoleSettingsBase.Warning ? "img/common/cross" : "img/common/checkmark"
            iconColor: colors.diagnosticsMenu
            onClicked: settings.toggleExoLoggingLevel()
        }
    }
}
