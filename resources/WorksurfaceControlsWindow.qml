import QtQuick 2.5
import QtQuick.Window 2.2
import Quorvel.Worksurface 1.0
import Quorvel.Components 2.0

// The on-screen work surface of the desktop build: the strips of the chosen section and the
// master section's controls, each playing its element as the section would. Buttons light
// while the host gives them a brightness; rotaries and the pot show the colour it sends.
Window {
    id: window

    property int selectedSection: 0
    readonly property int masterSection: Surface.masterSectionIndex
    readonly property int faderTravel: 160
    // The position range of a motor fader and of the headphone pot.
    readonly property int maxPosition: 511

    title: "Worksurface controls"
    width: content.width + 2 * 10
    height: content.height + 2 * 10
    color: colors.background

    component SurfaceButton: Rectangle {
        id: button

        property alias control: buttonControl
        property alias type: buttonControl.type
        property alias sectionIndex: buttonControl.sectionIndex
        property alias index: buttonControl.index
        property string text

        width: 44
        height: 24
        radius: 3
        color: buttonControl.brightness !== 0 ? "orange" : "dimgray"

        ButtonControl {
            id: buttonControl
            connection: Surface.connection
            pressed: buttonArea.pressed
        }
        Text {
            anchors.centerIn: parent
            text: button.text
            color: colors.lightText
            font.pixelSize: 10
        }
        MouseArea {
            id: buttonArea
            objectName: "buttonArea"
            anchors.fill: parent
        }
    }

    component SurfaceRotary: Rectangle {
        id: rotary

        property alias control: rotaryControl
        property alias type: rotaryControl.type
        property alias sectionIndex: rotaryControl.sectionIndex
        property alias index: rotaryControl.index

        width: 32
        height: 32
        radius: 16
        color: rotaryControl.color
        border.color: colors.lightText

        RotaryControl {
            id: rotaryControl
            connection: Surface.connection
            pressed: rotaryArea.pressed
            touched: rotaryArea.containsMouse
        }
        MouseArea {
            id: rotaryArea
            anchors.fill: parent
            hoverEnabled: true
            onWheel: rotaryControl.rotate(wheel.angleDelta.y > 0 ? 1 : -1)
        }
    }

    component SurfaceFader: Rectangle {
        id: fader

        property alias control: faderControl
        property alias type: faderControl.type
        property alias sectionIndex: faderControl.sectionIndex
        property alias index: faderControl.index

        width: 32
        height: window.faderTravel + handle.height
        color: "transparent"
        border.color: colors.lightText

        FaderControl {
            id: faderControl
            connection: Surface.connection
            touched: faderArea.pressed
        }
        Rectangle {
            id: handle
            width: parent.width
            height: 16
            color: faderControl.touched ? "orange" : "gray"
            y: window.faderTravel * (1 - faderControl.value / window.maxPosition)
        }
        MouseArea {
            id: faderArea
            anchors.fill: parent
            function moveTo(mouseY) {
                var proportion = 1 - Math.max(0, Math.min(window.faderTravel, mouseY - handle.height / 2))
                                   / window.faderTravel
                faderControl.value = Math.round(proportion * window.maxPosition)
            }
            onPressed: moveTo(mouse.y)
            onPositionChanged: moveTo(mouse.y)
        }
    }

    Row {
        id: content

        x: 10
        y: 10
        spacing: 10

        Column {
            spacing: 4

            Repeater {
                model: Surface.sectionCount

                Row {
                    spacing: 4

                    SectionControl {
                        id: sectionControl
                        connection: Surface.connection
                        sectionIndex: index
                    }
                    Rectangle {
                        objectName: "sectionButton" + index
                        width: 70
                        height: 24
                        radius: 3
                        color: window.selectedSection === index ? "orange" : "dimgray"
                        Text {
                            anchors.centerIn: parent
                            text: "Section " + (index + 1)
                            color: colors.lightText
                            font.pixelSize: 10
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: window.selectedSection = index
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: sectionControl.calibrating ? "calibrating" : sectionControl.temperature + " °C"
                        color: colors.lightText
                        font.pixelSize: 10
                        MouseArea {
                            anchors.fill: parent
                            onClicked: sectionControl.stopCalibration()
                        }
                    }
                }
            }
        }

        Repeater {
            model: Surface.sectionStripCount

            Column {
                objectName: "strip" + index
                spacing: 4

                SurfaceRotary {
                    objectName: "underScreenRotary"
                    type: RotaryBinding.UnderScreen
                    sectionIndex: window.selectedSection
                    index: model.index
                }
                SurfaceButton {
                    objectName: "solo"
                    text: "Solo"
                    type: ButtonBinding.Solo
                    sectionIndex: window.selectedSection
                    index: model.index
                }
                SurfaceButton {
                    objectName: "mute"
                    text: "Mute"
                    type: ButtonBinding.Mute
                    sectionIndex: window.selectedSection
                    index: model.index
                }
                SurfaceFader {
                    objectName: "fader"
                    type: FaderBinding.Fader
                    sectionIndex: window.selectedSection
                    index: model.index
                }
            }
        }

        Column {
            objectName: "master"
            spacing: 4

            Grid {
                columns: 3
                spacing: 4

                Repeater {
                    model: 6

                    SurfaceRotary {
                        objectName: "sideRotary" + model.index
                        type: RotaryBinding.SideRotary
                        sectionIndex: window.masterSection
                        index: model.index
                    }
                }
            }
            Rectangle {
                objectName: "headphone"
                width: 32
                height: 32
                radius: 16
                color: headphone.color
                border.color: colors.lightText

                PotControl {
                    id: headphone
                    connection: Surface.connection
                    type: PotBinding.Headphone
                    sectionIndex: window.masterSection
                }
                MouseArea {
                    anchors.fill: parent
                    onWheel: headphone.position = Math.max(0, Math.min(window.maxPosition,
                                                          headphone.position + (wheel.angleDelta.y > 0 ? 16 : -16)))
                }
            }
            Grid {
                columns: 2
                spacing: 4

                SurfaceButton { text: "Prev"; type: ButtonBinding.PreviousSnapshot; sectionIndex: window.masterSection }
                SurfaceButton { text: "Next"; type: ButtonBinding.NextSnapsthot; sectionIndex: window.masterSection }
                SurfaceButton { text: "Up"; type: ButtonBinding.LayerUp; sectionIndex: window.masterSection }
                SurfaceButton { text: "Down"; type: ButtonBinding.LayerDown; sectionIndex: window.masterSection }
                SurfaceButton { text: "Spill"; type: ButtonBinding.Spillset; sectionIndex: window.masterSection }
                SurfaceButton { text: "View"; type: ButtonBinding.Overview; sectionIndex: window.masterSection }
            }
        }

        Column {
            spacing: 4

            MeterControl {
                id: leftMeter
                connection: Surface.connection
                meterType: MeterBinding.MasterLeft
                sectionIndex: window.masterSection
            }
            MeterControl {
                id: rightMeter
                connection: Surface.connection
                meterType: MeterBinding.MasterRight
                sectionIndex: window.masterSection
            }
            SurfaceMasterMeter {
                objectName: "masterMeter"
                // The host sends numbers of lit segments; the meter takes the top lit one.
                leftValue: leftMeter.value - 1
                rightValue: rightMeter.value - 1
                leftPeak: leftMeter.peak - 1
                rightPeak: rightMeter.peak - 1
            }
            SurfaceButton {
                objectName: "masterMute"
                text: "Mute"
                type: ButtonBinding.MasterMute
                sectionIndex: window.masterSection
            }
            SurfaceFader {
                objectName: "masterFader"
                type: FaderBinding.MasterFader
                sectionIndex: window.masterSection
            }
        }
    }
}
