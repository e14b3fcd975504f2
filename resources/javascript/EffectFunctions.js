.import kestrune 1.0 as Kestrune

// What the effect views derive from an effect type or group: its icon, its colour, its
// page and whether it runs on one of the console's delay engines. Not a library of its own:
// the colours are the importing scene's `colors`.

function isReverb(type) {
    return type >= Kestrune.Effect.Reverb_LargeHall && type <= Kestrune.Effect.Reverb_KickAmbience;
}

function isChorus(type) {
    return type === Kestrune.Effect.Chorus_Guitar || type === Kestrune.Effect.Chorus_Piano
            || type === Kestrune.Effect.Chorus_Vocal;
}

// The three delays with a tap-tempo button of their own; the ten-tap delay is not one.
function isDelay(type) {
    return type === Kestrune.Effect.Delay_StereoDelay || type === Kestrune.Effect.Delay_DiffuseDelay
            || type === Kestrune.Effect.Delay_StudioDelay;
}

// The types that take one of the console's limited delay engines.
function isSharcDelayModule(type) {
    return isDelay(type) || isChorus(type) || type === Kestrune.Effect.Flanger
            || type === Kestrune.Effect.TenTapDelay;
}

function iconForGroup(group) {
    switch (group) {
    case Kestrune.Effect.Group_None:
        return "img/mainmenu/power";
    case Kestrune.Effect.Group_Reverb:
        return "img/fx/reverb";
    case Kestrune.Effect.Group_Delay:
        return "img/fx/delay";
    case Kestrune.Effect.Group_Flanger:
        return "img/fx/flanger";
    case Kestrune.Effect.Group_Phaser:
        return "img/fx/phaser";
    case Kestrune.Effect.Group_StereoThicken:
        return "img/fx/stereothicken";
    case Kestrune.Effect.Group_Chorus:
        return "img/fx/chorus";
    default:
        return "img/mainmenu/fx";
    }
}

function iconForType(type) {
    if (type === Kestrune.Effect.None)
        return "img/mainmenu/power";
    if (isReverb(type))
        return "img/fx/reverb";
    if (isDelay(type) || type === Kestrune.Effect.TenTapDelay)
        return "img/fx/delay";
    if (isChorus(type))
        return "img/fx/chorus";
    switch (type) {
    case Kestrune.Effect.StereoThicken:
        return "img/fx/stereothicken";
    case Kestrune.Effect.Phaser:
        return "img/fx/phaser";
    case Kestrune.Effect.Flanger:
        return "img/fx/flanger";
    default:
        return "img/mainmenu/fx";
    }
}

function colorForType(type) {
    if (isReverb(type))
        return colors.reverbView;
    if (isDelay(type))
        return colors.delayView;
    if (type === Kestrune.Effect.Enhancer)
        return colors.enhancerView;
    if (isChorus(type) || type === Kestrune.Effect.StereoThicken)
        return colors.chorusView;
    return colors.fxMenu;
}

// The parameter page of a type, empty for a type without one.
function effectViewForType(type) {
    if (isReverb(type))
        return "FXReverbView.qml";
    if (isDelay(type))
        return "FXDelayView.qml";
    if (isChorus(type))
        return "FXChorusView.qml";
    switch (type) {
    case Kestrune.Effect.Enhancer:
        return "FXEnhancerView.qml";
    case Kestrune.Effect.StereoThicken:
        return "FXStereoThickenView.qml";
    case Kestrune.Effect.Flanger:
        return "FXFlangerView.qml";
    case Kestrune.Effect.Phaser:
        return "FXPhaserView.qml";
    case Kestrune.Effect.TenTapDelay:
        return "FXTenTapDelayView.qml";
    default:
        return "";
    }
}
