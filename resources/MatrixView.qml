import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.ResponseCurves 1.0
import Quorvel.Components 2.0
import Quorvel.Worksurface 1.0
import "WheelEventInterpreter.js" as WheelEventInterpreter

// The matrix inputs side by side, each with its source and its sends to the matrix buses.
// Sends are selected with a click and then changed together: the wheel, a right click and
// the master section's fifth side rotary act on the whole selection. While safes are edited,
// each input shows a safe block that makes it and its sends recall-safe.
View {
    id: matrixView

    readonly property QtObject matrixInputs: uiModel.session.matrixInputs
    readonly property QtObject selectedSends: selection
    property bool safeEditing: false
    // The selection's size and a count of its changes, for the bindings that read it.
    readonly property int selectionCount: selectionState.count
    // All send lists follow the one the user moves last.
    property real sendListContentY: 0
    property Item movingSendList: null

    readonly property int sideRotaryIndex: 4
    readonly property int rotaryFactor: 2
    readonly property int wheelFactor: 1
    // Around 0 dB the fader law's steps are fine, so sends there move one step at a time.
    readonly property real unityRange: 0.3
    readonly property bool sessionLoading: uiModel.session.sessionLoading

    // Changes the gain of every selected send by a number of fader steps times a factor; from
    // the first send near 0 dB on, the factor is 1.
    function changeSelectedGain(step, factor) {
        const sends = selection.currentSelection;
        var stepFactor = factor;
        for (var i = 0; i < sends.count(); ++i) {
            const send = sends.sendAt(i);
            // The gains are single precision: 0.3 dB is stored a little above 0.3.
            if (Math.abs(send.gain) <= unityRange + 1e-6)
                stepFactor = 1;
            send.gain = FaderResponseCurve.calculateOffset(send.gain, step * stepFactor);
        }
    }

    // Switches the whole selection on when none of it is on, otherwise off.
    function toggleSelectedEnabled() {
        const enable = !selection.hasEnabledSends;
        const sends = selection.currentSelection;
        var list = [];
        for (var i = 0; i < sends.count(); ++i)
            list.push(sends.sendAt(i));
        for (var j = 0; j < list.length; ++j)
            list[j].enabled = enable;
    }

    function sendClicked(send, mouse) {
        if (!send)
            return;
        if (mouse.button === Qt.LeftButton) {
            if (selection.currentSelection.contains(send))
                selection.removeSelection(send);
            else
                selection.addSelection(send);
        } else if (mouse.modifiers & Qt.AltModifier) {
            send.enabled = !send.enabled;
        } else {
            toggleSelectedEnabled();
        }
    }

    function sendWheelMoved(send, wheel) {
        const step = WheelEventInterpreter.yDelta(wheel);
        if (send && step !== 0) {
            if (wheel.modifiers & Qt.AltModifier)
                send.gain = FaderResponseCurve.calculateOffset(send.gain, step);
            else
                changeSelectedGain(step, wheelFactor);
        }
        wheel.accepted = true;
    }

    function openRouting(input, index) {
        if (!input)
            return;
        openIORoutingView(qsTr("Matrix Input") + phrase.isTranslatable + " " + (index + 1), {
            "routeSelectionMode": RouteSelection.SelectSender,
            "routeSelectionType": RouteSelectionType.MatrixInputRoute,
            "matrixSocket": input.matrixInputSocket
        });
    }

    title: qsTr("Matrix Inputs") + phrase.isTranslatable
    titleColor: colors.matrixMenu

    onSessionLoadingChanged: {
        if (sessionLoading)
            selection.clear();
    }

    topBarActions: [
        Action {
            objectName: "matrixClearSelectionAction"
            text: qsTr("Clear Selection") + phrase.isTranslatable
            iconSource: matrixView.selectionCount > 0 ? "qrc:/img/common/touchturn-on" : "qrc:/img/common/touchturn-off"
            enabled: !matrixView.safeEditing
            highlightEnabled: matrixView.selectionCount > 0
            highlightColor: colors.matrixMenu
            onTriggered: selection.clear()
        },
        Action {
            objectName: "matrixSelectionModeAction"
            text: selection.singleSelectionModeEnabled ? qsTr("Select Single") + phrase.isTranslatable
                                                       : qsTr("Select Multiple") + phrase.isTranslatable
            iconSource: selection.singleSelectionModeEnabled ? "qrc:/img/common/select-single"
                                                             : "qrc:/img/common/select-multiple"
            enabled: !matrixView.safeEditing
            onTriggered: selection.singleSelectionModeEnabled = !selection.singleSelectionModeEnabled
        },
        Action {
            objectName: "matrixSafesAction"
            text: matrixView.safeEditing ? qsTr("Done") + phrase.isTranslatable : qsTr("Safes") + phrase.isTranslatable
            iconSource: matrixView.safeEditing ? "qrc:/img/common/checkmark" : "qrc:/img/common/padlock-open"
            highlightEnabled: matrixView.safeEditing
            highlightColor: colors.safe
            onTriggered: matrixView.safeEditing = !matrixView.safeEditing
        }
    ]

    MatrixSendSelectionModel {
        id: selection
    }

    QtObject {
        id: selectionState
        property int count: 0
        property int revision: 0
    }

    Connections {
        target: selection
        function onCurrentSelectionChanged() {
            selectionState.count = selection.currentSelection.count();
            ++selectionState.revision;
        }
    }

    Row {
        id: inputRow
        objectName: "matrixInputRow"
        anchors.fill: parent
        anchors.margins: metrics.stripMargin
        spacing: metrics.stripMargin

        Repeater {
            objectName: "matrixInputRepeater"
            model: matrixView.matrixInputs

            delegate: Item {
                id: column
                objectName: "matrixInputColumn" + index

                readonly property QtObject input: model.matrixInput
                readonly property QtObject socket: input ? input.matrixInputSocket : null
                readonly property bool routed: socket ? socket.isRouted && socket.senderSocket !== null : false
                readonly property bool inputSafe: input ? input.safeEnabled : false

                width: metrics.stripWidth
                height: inputRow.height

                // The input and its sends; while safes are edited, a safe block in their place.
                Item {
                    objectName: "matrixInputContent"
                    anchors.fill: parent
                    visible: !matrixView.safeEditing

                    Rectangle {
                        id: inputBlock
                        objectName: "matrixInputBlock"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        height: metrics.stripBlockHeightSmall
                        color: column.inputSafe ? colors.safe : column.routed ? colors.matrixMenu : colors.mediumGrey

                        Text {
                            objectName: "matrixInputName"
                            anchors.fill: parent
                            anchors.margins: metrics.marginSmall
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            font.pixelSize: metrics.fontSizeMedium
                            color: column.routed ? colors.lightText : colors.darkText
                            text: column.routed ? column.socket.senderSocket.fullName : qsTr("No Input") + phrase.isTranslatable
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: matrixView.openRouting(column.input, index)
                        }
                    }

                    ListView {
                        id: sendList
                        objectName: "matrixSendList"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: inputBlock.bottom
                        anchors.topMargin: metrics.stripBlockSpacing
                        anchors.bottom: parent.bottom
                        clip: true
                        spacing: metrics.stripBlockSpacing
                        boundsBehavior: Flickable.StopAtBounds
                        model: column.input ? column.input.matrixBusSendModel : null

                        onMovementStarted: matrixView.movingSendList = sendList
                        onContentYChanged: {
                            if (matrixView.movingSendList === sendList)
                                matrixView.sendListContentY = contentY;
                        }

                        Binding on contentY {
                            when: matrixView.movingSendList !== sendList && sendList.contentHeight > sendList.height
                            value: Math.min(matrixView.sendListContentY, sendList.contentHeight - sendList.height)
                            restoreMode: Binding.RestoreNone
                        }

                        delegate: MatrixBusSendListItem {
                            width: sendList.width
                            send: model.matrixBusSend
                            // Reading the revision re-reads the selection after each change.
                            selected: selectionState.revision >= 0 && send !== null
                                      && selection.currentSelection.contains(send)
                            onClicked: matrixView.sendClicked(send, mouse)
                            onWheelMoved: matrixView.sendWheelMoved(send, wheel)
                        }
                    }

                    // The list's frame while the input is recall-safe.
                    Rectangle {
                        objectName: "matrixSendListSafeBorder"
                        anchors.fill: sendList
                        visible: column.inputSafe
                        color: "transparent"
                        border.color: colors.safe
                        border.width: 2
                    }

                    // Fading edges where more sends lie above or below.
                    Rectangle {
                        objectName: "matrixSendListTopFade"
                        anchors.left: sendList.left
                        anchors.right: sendList.right
                        anchors.top: sendList.top
                        height: metrics.marginExtraLarge
                        visible: !sendList.atYBeginning
                        gradient: Gradient {
                            GradientStop { position: 0.0; color: matrixView.backgroundColor }
                            GradientStop { position: 1.0; color: "transparent" }
                        }
                    }
                    Rectangle {
                        objectName: "matrixSendListBottomFade"
                        anchors.left: sendList.left
                        anchors.right: sendList.right
                        anchors.bottom: sendList.bottom
                        height: metrics.marginExtraLarge
                        visible: !sendList.atYEnd
                        gradient: Gradient {
                            GradientStop { position: 0.0; color: "transparent" }
                            GradientStop { position: 1.0; color: matrixView.backgroundColor }
                        }
                    }
                }

                SafeBlock {
                    objectName: "matrixInputSafeBlock"
                    anchors.top: parent.top
                    width: parent.width
                    visible: matrixView.safeEditing
                    text: qsTr("Input %1 \n& Sends").arg(index + 1) + phrase.isTranslatable
                    locked: column.inputSafe
                    onClicked: {
                        if (column.input)
                            column.input.safeEnabled = !column.input.safeEnabled;
                    }
                }
            }
        }
    }

    RotaryBinding {
        objectName: "matrixSideRotary"
        connection: Surface.connection
        type: RotaryBinding.SideRotary
        sectionIndex: Surface.masterSectionIndex
        index: matrixView.sideRotaryIndex
        active: matrixView.viewStatus === ViewStatus.Active
        color: matrixView.selectionCount > 0 ? "#FFAA33" : "black"
        onRotaryRotated: matrixView.changeSelectedGain(value, matrixView.rotaryFactor)
        onPressedChanged: {
            if (pressed)
                matrixView.toggleSelectedEnabled();
        }
    }
}
