import QtQml 2.15
import kestrune 1.0

// The recall safes of a strip type taken together: whether all of them are on, whether any
// is, and switching all of them in one go. "All" stands for the session's global scope.
QtObject {
    // The safes every strip type but a control group has, in the order they are written.
    readonly property var commonSafes: [
        "channelNameSafeEnabled", "filtersSafeEnabled", "trimSafeEnabled", "delaySafeEnabled", "valvoraSafeEnabled",
        "preInsertSafeEnabled", "postInsertSafeEnabled",
        "equaliserSafeEnabled", "multiDynamicsSafeEnabled", "keyedDynamicsSafeEnabled",
        "faderSafeEnabled", "muteSafeEnabled", "directOutsSafeEnabled"
    ]
    readonly property var controlGroupSafes: [
        "controlGroupMembersSafeEnabled", "channelNameSafeEnabled", "faderSafeEnabled", "muteSafeEnabled"
    ]
    readonly property var everySafe: commonSafes.concat([
        "channelStereoSafeEnabled", "busModeSafeEnabled", "groupAssignsSafeEnabled", "inputRouteSafeEnabled",
        "controlGroupMembersSafeEnabled", "auxSendsSafeEnabled", "panSafeEnabled", "balanceAndWidthSafeEnabled"
    ])

    function isOneOf(channelType, types) {
        return types.indexOf(channelType) !== -1;
    }

    function receiverRouted(inputReceiver) {
        return inputReceiver ? inputReceiver.isRouted : false;
    }

    function allOn(safeObject, names) {
        for (var i = 0; i < names.length; ++i) {
            if (!safeObject[names[i]])
                return false;
        }
        return true;
    }

    function allSafesEnabled(safeObject, socketProperties, inputReceiver, channelType) {
        if (!safeObject)
            return false;
        if (channelType === Kestrune.StripTypeControlGroup)
            return allOn(safeObject, controlGroupSafes);
        var all = Kestrune.StripTypeAll;
        var names = commonSafes.slice();
        if (channelType !== Kestrune.StripTypeMatrix)
            names.push("channelStereoSafeEnabled");
        if (isOneOf(channelType, [Kestrune.StripTypeAux, Kestrune.StripTypeGroup, all]))
            names.push("busModeSafeEnabled");
        if (isOneOf(channelType, [Kestrune.StripTypeGroup, Kestrune.StripTypeInput, all]))
            names.push("groupAssignsSafeEnabled");
        if (isOneOf(channelType, [Kestrune.StripTypeInput, all]))
            names = names.concat(["auxSendsSafeEnabled", "panSafeEnabled", "balanceAndWidthSafeEnabled",
                                  "inputRouteSafeEnabled"]);
        if (channelType === all)
            names.push("controlGroupMembersSafeEnabled");
        if (!allOn(safeObject, names))
            return false;
        if (isOneOf(channelType, [Kestrune.StripTypeInput, all]) && receiverRouted(inputReceiver))
            return socketProperties ? socketProperties.enabled : false;
        return true;
    }

    function oneOrMoreSafesEnabled(safeObject, socketProperties) {
        if (socketProperties && socketProperties.enabled)
            return true;
        if (!safeObject)
            return false;
        for (var i = 0; i < everySafe.length; ++i) {
            if (safeObject[everySafe[i]])
                return true;
        }
        return false;
    }

    function write(safeObject, names, enable) {
        for (var i = 0; i < names.length; ++i)
            safeObject[names[i]] = enable;
    }

    function enableAllSafes(safeObject, socketProperties, inputReceiver, channelType, enable) {
        if (!safeObject)
            return;
        switch (channelType) {
        case Kestrune.StripTypeInput:
            write(safeObject, ["channelStereoSafeEnabled", "inputRouteSafeEnabled"], enable);
            if (socketProperties && receiverRouted(inputReceiver))
                socketProperties.enabled = enable;
            write(safeObject, ["balanceAndWidthSafeEnabled"], enable);
            write(safeObject, commonSafes, enable);
            write(safeObject, ["auxSendsSafeEnabled", "panSafeEnabled", "groupAssignsSafeEnabled"], enable);
            break;
        case Kestrune.StripTypeAux:
        case Kestrune.StripTypeGroup:
        case Kestrune.StripTypeMaster:
            write(safeObject, ["channelStereoSafeEnabled"], enable);
            write(safeObject, commonSafes, enable);
            if (channelType !== Kestrune.StripTypeMaster)
                write(safeObject, ["busModeSafeEnabled"], enable);
            if (channelType === Kestrune.StripTypeGroup)
                write(safeObject, ["groupAssignsSafeEnabled"], enable);
            break;
        case Kestrune.StripTypeMatrix:
            write(safeObject, commonSafes, enable);
            break;
        case Kestrune.StripTypeControlGroup:
            write(safeObject, controlGroupSafes, enable);
            break;
        case Kestrune.StripTypeAll:
            write(safeObject, commonSafes, enable);
            write(safeObject, ["channelStereoSafeEnabled", "busModeSafeEnabled", "groupAssignsSafeEnabled",
                               "inputRouteSafeEnabled", "controlGroupMembersSafeEnabled"], enable);
            if (socketProperties)
                socketProperties.enabled = enable;
            write(safeObject, ["auxSendsSafeEnabled", "panSafeEnabled", "balanceAndWidthSafeEnabled"], enable);
            break;
        default:
            break;
        }
    }
}
