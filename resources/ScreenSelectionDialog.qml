import QtQuick 2.15
import Quorvel.Components 2.0

// Picks one of the console's screens, counted from the master screen (0) towards the first;
// a tap on a screen reports it and closes the dialog.
Dialog {
    id: dialog

    property int selectedScreen: 0

    signal screenSelected(int screen)

    title: qsTr("Screen Selection") + phrase.isTranslatable

    Row {
        objectName: "screenSelectionRow"
        anchors.centerIn: parent
        spacing: metrics.stripMargin * 2

        Repeater {
            model: settings.numberOfScreens

            ColorButton {
                // Left to right on screen: the first screen first, the master screen last.
                readonly property int screen: settings.numberOfScreens - 1 - index
                objectName: "screenButton" + screen
                width: metrics.stripWidth
                height: metrics.stripWidth
                color: screen === dialog.selectedScreen ? colors.prefsMenu : colors.darkButton
                text: (screen === 0 ? qsTr("Master") : qsTr("Screen %1").arg(index + 1)) + phrase.isTranslatable
                onClicked: {
                    dialog.screenSelected(screen);
                    viewStack.closeView(dialog);
                }
            }
        }
    }
}
