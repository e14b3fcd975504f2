import QtQuick 2.5

// The master meter of the on-screen work surface: two columns of 24 segments, segment 0 at
// the bottom, lit up to the value in the colour of its zone, with the peak segment in the
// light text colour (-1: no peak).
Item {
    id: meter

    property int leftValue: 0
    property int rightValue: 0
    property int leftPeak: -1
    property int rightPeak: -1

    readonly property int segmentCount: 24
    readonly property int segmentSize: 10

    function zoneColor(segment) {
        if (segment <= 2)
            return "blue"
        if (segment <= 14)
            return "green"
        if (segment <= 20)
            return "yellow"
        return "red"
    }

    function segmentColor(segment, value, peak) {
        if (segment === peak)
            return colors.lightText
        if (value >= segment)
            return zoneColor(segment)
        return colors.background
    }

    implicitWidth: row.width
    implicitHeight: row.height

    Row {
        id: row
        spacing: metrics.marginExtraLarge * 2

        Repeater {
            model: [
                { name: "leftColumn", side: 0 },
                { name: "rightColumn", side: 1 }
            ]

            // Turned so that the first segment is at the bottom.
            Column {
                id: column

                readonly property int side: modelData.side

                objectName: modelData.name
                rotation: 180
                spacing: metrics.marginMedium

                Repeater {
                    model: meter.segmentCount

                    Rectangle {
                        objectName: "segment"
                        width: meter.segmentSize
                        height: meter.segmentSize
                        color: column.side === 0 ? meter.segmentColor(index, meter.leftValue, meter.leftPeak)
                                                 : meter.segmentColor(index, meter.rightValue, meter.rightPeak)
                    }
                }
            }
        }
    }
}
