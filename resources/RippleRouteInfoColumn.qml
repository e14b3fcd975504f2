import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The ripple routing panel of the routing view: the first and last sockets picked, the first
// and last channels (or matrix inputs) they go to and, once the selection is complete, the
// buttons that drop it or apply it.
Column {
    id: panel

    property string firstSocketName
    property string lastSocketName
    property string firstItemName
    property string lastItemName
    property bool rippleUnrouteEnabled: false
    property int routeSelectionType: RouteSelectionType.NoRoute
    property bool selectionReady: false

    signal cancelClicked()
    signal okClicked()

    spacing: metrics.marginLarge

    CommonText {
        objectName: "rippleHeading"
        font.pixelSize: metrics.fontSizeLarge
        text: (panel.rippleUnrouteEnabled ? qsTr("Clear Routings") : qsTr("Ripple Route")) + phrase.isTranslatable
    }

    CommonText {
        objectName: "rippleHint"
        font.pixelSize: metrics.fontSizeMedium
        color: colors.lightGrey
        text: qsTr("Select starting socket and ending socket.") + phrase.isTranslatable
    }

    Row {
        spacing: metrics.marginExtraLarge

        Column {
            objectName: "rippleSocketColumn"
            spacing: metrics.marginSmall

            CommonText {
                objectName: "rippleSocketsHeading"
                font.pixelSize: metrics.fontSizeMedium
                text: qsTr("Sockets") + phrase.isTranslatable
            }
            CommonText {
                objectName: "rippleFromSocket"
                text: (panel.firstSocketName === "" ? qsTr("From: not selected")
                                                    : qsTr("From: ") + panel.firstSocketName) + phrase.isTranslatable
            }
            CommonText {
                objectName: "rippleToSocket"
                text: (panel.lastSocketName === "" ? qsTr("To: not selected")
                                                   : qsTr("To: ") + panel.lastSocketName) + phrase.isTranslatable
            }
        }

        Column {
            objectName: "rippleItemColumn"
            visible: !panel.rippleUnrouteEnabled
            spacing: metrics.marginSmall

            CommonText {
                objectName: "rippleItemsHeading"
                font.pixelSize: metrics.fontSizeMedium
                text: (panel.routeSelectionType === RouteSelectionType.MatrixInputRoute ? qsTr("Matrices")
                                                                                       : qsTr("Channels"))
                      + phrase.isTranslatable
            }
            CommonText {
                objectName: "rippleFromItem"
                text: qsTr("From: ") + panel.firstItemName + phrase.isTranslatable
            }
            CommonText {
                objectName: "rippleToItem"
                text: (panel.selectionReady && panel.lastItemName !== "" ? qsTr("To: ") + panel.lastItemName
                                                                         : qsTr("To: Not selected"))
                      + phrase.isTranslatable
            }
        }
    }

    Row {
        objectName: "rippleButtons"
        visible: panel.selectionReady
        spacing: metrics.marginLarge

        ColorButton {
            objectName: "rippleCancelButton"
            width: metrics.stripWidth
            height: metrics.stripWidth
            text: qsTr("Cancel") + phrase.isTranslatable
            iconSource: "qrc:/img/common/cross"
            color: colors.darkRed
            onClicked: panel.cancelClicked()
        }

        ColorButton {
            objectName: "rippleOkButton"
            width: metrics.stripWidth
            height: metrics.stripWidth
            text: (panel.rippleUnrouteEnabled ? qsTr("Clear") : qsTr("Route")) + phrase.isTranslatable
            iconSource: "qrc:/img/common/checkmark"
            color: colors.darkGreen
            onClicked: panel.okClicked()
        }
    }
}
