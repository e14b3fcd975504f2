import QtQuick 2.15

// The four read-outs beside the side rotaries, one above the other; items declared inside
// the column follow the read-outs.
Item {
    id: control

    property Component rotaryIndicator1: defaultIndicator
    property Component rotaryIndicator2: defaultIndicator
    property Component rotaryIndicator3: defaultIndicator
    property Component rotaryIndicator4: defaultIndicator
    property int numberOfIndicators: 4
    property real indicatorHeight: height / numberOfIndicators
    readonly property bool rotary1Touched: loaded(loader1) ? loader1.item.touched : false
    readonly property bool rotary2Touched: loaded(loader2) ? loader2.item.touched : false
    readonly property bool rotary3Touched: loaded(loader3) ? loader3.item.touched : false
    readonly property bool rotary4Touched: loaded(loader4) ? loader4.item.touched : false
    readonly property bool rotary1ControllingSecondary: loaded(loader1) ? loader1.item.controllingSecondary : false
    readonly property bool rotary2ControllingSecondary: loaded(loader2) ? loader2.item.controllingSecondary : false
    readonly property bool rotary3ControllingSecondary: loaded(loader3) ? loader3.item.controllingSecondary : false
    readonly property bool rotary4ControllingSecondary: loaded(loader4) ? loader4.item.controllingSecondary : false

    default property alias content: column.data

    function loaded(loader) {
        return loader !== null && loader.item !== null;
    }

    function resetControlsToPrimary() {
        for (var i = 0; i < loaders.count; ++i) {
            var loader = loaders.itemAt(i);
            if (loader.item)
                loader.item.controllingSecondary = false;
        }
    }

    width: metrics.stripWidth - metrics.marginExtraSmall

    Rectangle {
        anchors.fill: parent
        color: colors.background
        opacity: 0.5
    }

    Column {
        id: column
        anchors.fill: parent

        Repeater {
            id: loaders
            model: [control.rotaryIndicator1, control.rotaryIndicator2, control.rotaryIndicator3,
                    control.rotaryIndicator4]

            // The side rotaries are counted from 0.
            Loader {
                objectName: "rotaryLoader" + (index + 1)
                width: control.width
                height: control.indicatorHeight
                visible: index < control.numberOfIndicators
                sourceComponent: modelData
                onLoaded: item.rotaryIndex = index
            }
        }
    }

    readonly property Loader loader1: loaders.count > 0 ? loaders.itemAt(0) : null
    readonly property Loader loader2: loaders.count > 1 ? loaders.itemAt(1) : null
    readonly property Loader loader3: loaders.count > 2 ? loaders.itemAt(2) : null
    readonly property Loader loader4: loaders.count > 3 ? loaders.itemAt(3) : null

    Component {
        id: defaultIndicator

        RotaryIndicator {
            active: false
            secondaryEnabled: false
            color: colors.transparent
            showPrimaryBackground: false
            showSecondaryBackground: false
        }
    }
}
