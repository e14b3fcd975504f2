import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// Chooses what of a channel is copied and to which channels: the blocks of the strip in the
// order of the signal, each a copy item of the view's own choice, then the channel picker.
ChannelSubView {
    id: view

    readonly property bool isInput: channel !== null && channel.type === Kestrune.StripTypeInput
    readonly property bool inputRouted: isInput && channel.inputSockets !== null && channel.inputSockets.isRouted
    readonly property QtObject routeScope: scopeModel.scope(ChannelCopyScope.InputRoute)
    readonly property real blockSpacing: metrics.stripBlockSpacing
    property alias scopeModel: scopeModel
    property alias monitor: monitor
    // The text of the button that goes on to pick the targets.
    property string text: qsTr("Copy") + phrase.isTranslatable

    function joinNames(names) {
        return names.join(", ");
    }

    // The picked channels take the chosen blocks in picking order, as one action; then the
    // user hears of the targets that ran out of a limited block, and the faults are forgotten.
    function copyTo(targets) {
        var source = channel;
        userActions.asOne(function () {
            for (var i = 0; i < targets.length; ++i)
                monitor.copy(source, targets[i], scopeModel);
        });
        closeView();
        if (monitor.hasFailedDynamicEqualisers())
            NotificationCenter.addGeneralNotification(qsTr("Failed to copy Dynamic Equaliser") + phrase.isTranslatable,
                qsTr("Dynamic Equaliser limit reached, unable to copy to:\n") + phrase.isTranslatable
                + joinNames(monitor.failedDynamicEqualisers()), "");
        if (monitor.hasFailedMultibandCompressors())
            NotificationCenter.addGeneralNotification(qsTr("Failed to copy Multiband Dynamics") + phrase.isTranslatable,
                qsTr("Multiband Compressor limit reached, unable to copy to:\n") + phrase.isTranslatable
                + joinNames(monitor.failedMultibandCompressors()), "");
        if (monitor.hasFailedValvoras())
            NotificationCenter.addGeneralNotification(qsTr("Failed to copy Valvora") + phrase.isTranslatable,
                qsTr("Valvora limit reached, unable to copy to:\n") + phrase.isTranslatable
                + joinNames(monitor.failedValvoras()), "");
        monitor.clearAllFaults();
    }

    function pickTargets() {
        var picker = openChannelPicker([], consoleSelection ? [consoleSelection] : [],
                                       [Kestrune.StripTypeControlGroup, Kestrune.StripTypeSoft, Kestrune.StripTypeSolo],
                                       null, false, -1, "");
        if (picker)
            picker.selectionDone.connect(copyTo);
    }

    title: qsTr("Channel Setup") + phrase.isTranslatable
    titleColor: colors.green
    excludedChannelTypes: [Kestrune.StripTypeControlGroup, Kestrune.StripTypeSoft, Kestrune.StripTypeSolo]
    topBarActions: [
        Action {
            objectName: "fullCopyAction"
            text: qsTr("Full Copy") + phrase.isTranslatable
            iconSource: "img/common/copy"
            onTriggered: scopeModel.toggleSelectAll()
        }
    ]

    ChannelCopyScopeModel {
        id: scopeModel
        excludedFromSelectAll: [ChannelCopyScope.ChannelName]
        excludedFromDefault: [ChannelCopyScope.ChannelName]
    }

    ChannelCopyMonitor {
        id: monitor
    }

    ChannelCopyUtils {
        id: utils
    }

    // Routing the inputs takes their socket properties along.
    Connections {
        target: view.routeScope
        function onSelectedChanged() {
            scopeModel.scope(ChannelCopyScope.InputSocketProperties).selected = view.routeScope.selected;
        }
    }

    CommonText {
        objectName: "copyHeader"
        x: metrics.stripWidth / 2
        y: metrics.marginTop
        font.pixelSize: metrics.fontSizeLarge
        text: qsTr("Select which %1 modules to copy").arg(view.channel ? view.channel.name : "") + phrase.isTranslatable
    }

    Row {
        id: columns
        x: metrics.stripWidth / 2
        y: metrics.marginTop + metrics.controlSizeLarge
        spacing: metrics.marginMedium

        CopyColumn {
            header: qsTr("Sources") + phrase.isTranslatable

            ChannelCopyBlock {
                objectName: "stereoAndAmmBlock"
                scope: scopeModel.scope(ChannelCopyScope.ChannelStereoAndAmm)
                fontSize: metrics.fontSizeMedium - 2
                enabled: view.channel !== null && view.channel.type !== Kestrune.StripTypeMatrix
                         && view.channel.type !== Kestrune.StripTypeControlGroup
            }
            ChannelCopyBlock {
                objectName: "socketPropertiesBlock"
                scope: scopeModel.scope(ChannelCopyScope.InputSocketProperties)
                enabled: view.inputRouted && !view.routeScope.selected
                effectiveDisabled: view.inputRouted
            }
            ChannelCopyBlock {
                objectName: "inputRouteBlock"
                scope: view.routeScope
                enabled: view.isInput
            }
            ChannelCopyBlock {
                objectName: "busModeBlock"
                scope: scopeModel.scope(ChannelCopyScope.ChannelBusMode)
                enabled: false
            }
            ChannelCopyBlock {
                objectName: "controlGroupMembersBlock"
                scope: scopeModel.scope(ChannelCopyScope.ControlGroupMembers)
                enabled: view.channel !== null && view.channel.type === Kestrune.StripTypeControlGroup
            }
        }

        CopyArrow {}

        CopyColumn {
            header: qsTr("Input Processing") + phrase.isTranslatable

            ChannelCopyBlock {
                objectName: "channelNameBlock"
                scope: scopeModel.scope(ChannelCopyScope.ChannelName)
            }
            ChannelCopyBlock {
                objectName: "filtersBlock"
                scope: scopeModel.scope(ChannelCopyScope.Filters)
                enabled: utils.hasInputProcessing(view.channel)
            }
            ChannelCopyBlock {
                objectName: "balanceAndWidthBlock"
                scope: scopeModel.scope(ChannelCopyScope.InputWidthAndBalance)
                enabled: view.isInput && view.channel.isStereo
            }
            Row {
                spacing: view.blockSpacing

                ChannelCopyBlock {
                    objectName: "trimAndPolarityBlock"
                    width: (metrics.stripWidth - view.blockSpacing) / 2
                    scope: scopeModel.scope(ChannelCopyScope.InputTrimAndPolarity)
                    overrideText: qsTr("Trim Pol.") + phrase.isTranslatable
                }
                ChannelCopyBlock {
                    objectName: "delayBlock"
                    width: (metrics.stripWidth - view.blockSpacing) / 2
                    scope: scopeModel.scope(ChannelCopyScope.InputDelay)
                }
            }
            ChannelCopyBlock {
                objectName: "valvoraBlock"
                scope: scopeModel.scope(ChannelCopyScope.Valvora)
                enabled: utils.hasValvora(view.channel)
            }
            ChannelCopyBlock {
                objectName: "lcrBlendBlock"
                scope: scopeModel.scope(ChannelCopyScope.LcrBlend)
                enabled: utils.hasPan(view.channel)
            }
        }

        CopyArrow {}

        CopyColumn {
            header: qsTr("Insert") + phrase.isTranslatable
            letter: "A"

            ChannelCopyBlock {
                objectName: "insertABlock"
                height: metrics.controlSizeExtraLarge * 2 + view.blockSpacing
                overrideText: qsTr("Send & Return") + phrase.isTranslatable
                enabled: false
            }
        }

        CopyArrow {}

        CopyColumn {
            header: qsTr("Channel Processing") + phrase.isTranslatable

            ChannelCopyBlock {
                objectName: "equaliserBlock"
                scope: scopeModel.scope(ChannelCopyScope.Equaliser)
                enabled: utils.hasEqualiser(view.channel)
            }
            ChannelCopyBlock {
                objectName: "dynamics1Block"
                scope: scopeModel.scope(ChannelCopyScope.Dynamics1)
                enabled: utils.hasDynamics(view.channel)
            }
            ChannelCopyBlock {
                objectName: "dynamics2Block"
                scope: scopeModel.scope(ChannelCopyScope.Dynamics2)
                enabled: utils.hasDynamics(view.channel)
            }
        }

        CopyArrow {}

        CopyColumn {
            header: qsTr("Insert") + phrase.isTranslatable
            letter: "B"

            ChannelCopyBlock {
                objectName: "insertBBlock"
                height: metrics.controlSizeExtraLarge * 2 + view.blockSpacing
                overrideText: qsTr("Send & Return") + phrase.isTranslatable
                enabled: false
            }
        }

        CopyArrow {}

        CopyColumn {
            header: qsTr("Outputs") + phrase.isTranslatable

            ChannelCopyBlock {
                objectName: "auxSendsBlock"
                scope: scopeModel.scope(ChannelCopyScope.AuxSends)
                enabled: utils.hasAuxSends(view.channel)
            }
            ChannelCopyBlock {
                objectName: "groupAssignsBlock"
                scope: scopeModel.scope(ChannelCopyScope.GroupAssigns)
                enabled: utils.hasGroupSends(view.channel)
            }
            ChannelCopyBlock {
                objectName: "directOutsBlock"
                overrideText: qsTr("Direct Outs") + phrase.isTranslatable
                enabled: false
            }
            Row {
                spacing: view.blockSpacing

                ChannelCopyBlock {
                    objectName: "muteBlock"
                    width: (metrics.stripWidth - view.blockSpacing) / 2
                    scope: scopeModel.scope(ChannelCopyScope.ChannelMute)
                }
                ChannelCopyBlock {
                    objectName: "faderBlock"
                    width: (metrics.stripWidth - view.blockSpacing) / 2
                    scope: scopeModel.scope(ChannelCopyScope.ChannelGain)
                }
            }
            ChannelCopyBlock {
                objectName: "panBlock"
                visible: view.isInput
                scope: scopeModel.scope(ChannelCopyScope.Pan)
                enabled: utils.hasPan(view.channel)
            }
        }
    }

    ColorButton {
        objectName: "copyButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: metrics.stripWidth
        height: width
        color: colors.darkGreen
        iconSource: "img/common/checkmark"
        text: view.text
        enabled: scopeModel.scopeSelected
        opacity: enabled ? 1.0 : 0.5
        onClicked: view.pickTargets()
    }
}
