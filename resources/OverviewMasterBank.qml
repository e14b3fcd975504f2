import QtQuick 2.15
import Quorvel.Worksurface 1.0
import kestrune 1.0

// The master bank of the console overview, bound to the master section of the work surface.
// In Edit mode its positions take dropped channels as the banks do, but none of the spill set.
Item {
    id: masterBankView

    property QtObject overview: null
    readonly property QtObject bank: uiModel.masterBank

    Row {
        Repeater {
            model: masterBankView.bank

            OverviewChannelDelegate {
                objectName: "overviewMasterPosition"
                overview: masterBankView.overview
                width: metrics.stripWidth
                height: metrics.outputBlockHeight
                channel: model.channel ? model.channel : null
                sourceModel: masterBankView.bank
                row: index
                masterBank: true
                bound: true
                sectionIndex: Surface.masterSectionIndex
            }
        }
    }
}
