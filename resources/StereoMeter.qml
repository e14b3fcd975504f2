import QtQuick 2.15
import Kestrune.Components 1.0

// The meters of a channel's signal side by side, by the channel's mode (0 mono, 1 stereo,
// 2 LCR, 3 LRM): left always; for LCR then centre and right; for LRM then right, a one-pixel
// gap and the mono signal; for stereo left and right. `model` is a stereo meter, or an LCR
// meter whose centre is the centre or mono signal.
Row {
    id: stereoMeter

    property QtObject model: null
    property int mode: 1
    property int meterWidth: 4
    property bool drawPeak: true
    readonly property bool hasCentre: mode === 2 || mode === 3
    readonly property QtObject centreModel: model && hasCentre && model.center !== undefined ? model.center : null

    spacing: mode === 2 ? metrics.marginExtraSmall : (mode === 3 ? 2 : metrics.marginSmall)

    Meter {
        objectName: "leftMeter"
        width: stereoMeter.meterWidth
        height: stereoMeter.height
        model: stereoMeter.model ? stereoMeter.model.left : null
        drawPeak: stereoMeter.drawPeak
    }
    Meter {
        objectName: "centreMeter"
        visible: stereoMeter.mode === 2
        width: stereoMeter.meterWidth
        height: stereoMeter.height
        model: stereoMeter.mode === 2 ? stereoMeter.centreModel : null
        drawPeak: stereoMeter.drawPeak
    }
    Meter {
        objectName: "rightMeter"
        visible: stereoMeter.mode !== 0
        width: stereoMeter.meterWidth
        height: stereoMeter.height
        model: stereoMeter.model ? stereoMeter.model.right : null
        drawPeak: stereoMeter.drawPeak
    }
    Item {
        objectName: "monoGap"
        visible: stereoMeter.mode === 3
        width: 1
        height: stereoMeter.height
    }
    Meter {
        objectName: "monoMeter"
        visible: stereoMeter.mode === 3
        width: stereoMeter.meterWidth
        height: stereoMeter.height
        model: stereoMeter.mode === 3 ? stereoMeter.centreModel : null
        drawPeak: stereoMeter.drawPeak
    }
}
