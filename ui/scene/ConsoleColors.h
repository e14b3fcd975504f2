/*
 * Holds one object full of colours, which QML reads as properties or asks for by number and C++
 * reads through plain getters. A named colour passes through three parallel lists kept in the same
 * order: the property that QML names, the getter its READ part calls, and the private field that
 * getter returns. Colours picked by a number go through the invokable methods instead. The
 * properties are CONSTANT and the class declares no signals, so a colour has to be in its field
 * before a binding first reads it.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariantList>

// The palette of the scene: every colour the QML controls and the scene items use, the
// five selection shades of each strip type, the strip-type colours, the EQ band colours
// and the automixer block colours. Channel types are the strip types of KestruneTypes.
class ConsoleColors : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList ammBlockColors READ ammBlockColors CONSTANT)
    Q_PROPERTY(QColor lightText READ lightText CONSTANT)
    Q_PROPERTY(QColor darkText READ darkText CONSTANT)
    Q_PROPERTY(QColor brightIcon READ brightIcon CONSTANT)
    Q_PROPERTY(QColor dimIcon READ dimIcon CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor meterBackground READ meterBackground CONSTANT)
    Q_PROPERTY(QColor channelLightBg READ channelLightBg CONSTANT)
    Q_PROPERTY(QColor channelDarkBg READ channelDarkBg CONSTANT)
    Q_PROPERTY(QColor controlBg READ controlBg CONSTANT)
    Q_PROPERTY(QColor menuBg READ menuBg CONSTANT)
    Q_PROPERTY(QColor menuButtonOff READ menuButtonOff CONSTANT)
    Q_PROPERTY(QColor menuButtonOn READ menuButtonOn CONSTANT)
    Q_PROPERTY(QColor menuButtonChecked READ menuButtonChecked CONSTANT)
    Q_PROPERTY(QColor keyboardKeyOff READ keyboardKeyOff CONSTANT)
    Q_PROPERTY(QColor keyboardKeyOn READ keyboardKeyOn CONSTANT)
    Q_PROPERTY(QColor darkButton READ darkButton CONSTANT)
    Q_PROPERTY(QColor pushButton READ pushButton CONSTANT)
    Q_PROPERTY(QColor pushButtonPressed READ pushButtonPressed CONSTANT)
    Q_PROPERTY(QColor matrixSend READ matrixSend CONSTANT)
    Q_PROPERTY(QColor matrixSendDimmed READ matrixSendDimmed CONSTANT)
    Q_PROPERTY(QColor emptyChannel READ emptyChannel CONSTANT)
    Q_PROPERTY(QColor inputChannel READ inputChannel CONSTANT)
    Q_PROPERTY(QColor auxChannel READ auxChannel CONSTANT)
    Q_PROPERTY(QColor groupChannel READ groupChannel CONSTANT)
    Q_PROPERTY(QColor masterChannel READ masterChannel CONSTANT)
    Q_PROPERTY(QColor matrixChannel READ matrixChannel CONSTANT)
    Q_PROPERTY(QColor cgChannel READ cgChannel CONSTANT)
    Q_PROPERTY(QColor soloChannel READ soloChannel CONSTANT)
    Q_PROPERTY(QColor inputBlock READ inputBlock CONSTANT)
    Q_PROPERTY(QColor inputBlockLed READ inputBlockLed CONSTANT)
    Q_PROPERTY(QColor eqBlock READ eqBlock CONSTANT)
    Q_PROPERTY(QColor eqBlockLed READ eqBlockLed CONSTANT)
    Q_PROPERTY(QColor eqView READ eqView CONSTANT)
    Q_PROPERTY(QColor dyn1Block READ dyn1Block CONSTANT)
    Q_PROPERTY(QColor dyn1BlockLed READ dyn1BlockLed CONSTANT)
    Q_PROPERTY(QColor dyn1View READ dyn1View CONSTANT)
    Q_PROPERTY(QColor dyn2Block READ dyn2Block CONSTANT)
    Q_PROPERTY(QColor dyn2BlockLed READ dyn2BlockLed CONSTANT)
    Q_PROPERTY(QColor dyn2View READ dyn2View CONSTANT)
    Q_PROPERTY(QColor auxBlock READ auxBlock CONSTANT)
    Q_PROPERTY(QColor auxBlockLed READ auxBlockLed CONSTANT)
    Q_PROPERTY(QColor ammBlockLed READ ammBlockLed CONSTANT)
    Q_PROPERTY(QColor gainTracking READ gainTracking CONSTANT)
    Q_PROPERTY(QColor passbandSelector READ passbandSelector CONSTANT)
    Q_PROPERTY(QColor passbandLowPass READ passbandLowPass CONSTANT)
    Q_PROPERTY(QColor passbandHighPass READ passbandHighPass CONSTANT)
    Q_PROPERTY(QColor eqFillOn READ eqFillOn CONSTANT)
    Q_PROPERTY(QColor eqFillOff READ eqFillOff CONSTANT)
    Q_PROPERTY(QColor multiband1 READ multiband1 CONSTANT)
    Q_PROPERTY(QColor multiband2 READ multiband2 CONSTANT)
    Q_PROPERTY(QColor multiband3 READ multiband3 CONSTANT)
    Q_PROPERTY(QColor multibandAll READ multibandAll CONSTANT)
    Q_PROPERTY(QColor gateClosed READ gateClosed CONSTANT)
    Q_PROPERTY(QColor gateTransition READ gateTransition CONSTANT)
    Q_PROPERTY(QColor gateOpen READ gateOpen CONSTANT)
    Q_PROPERTY(QColor dynamics2Control READ dynamics2Control CONSTANT)
    Q_PROPERTY(QColor thresholdColor READ thresholdColor CONSTANT)
    Q_PROPERTY(QColor geqBackground READ geqBackground CONSTANT)
    Q_PROPERTY(QColor geqHighlight READ geqHighlight CONSTANT)
    Q_PROPERTY(QColor geqBand READ geqBand CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor darkRed READ darkRed CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor darkGreen READ darkGreen CONSTANT)
    Q_PROPERTY(QColor sessionColumn READ sessionColumn CONSTANT)
    Q_PROPERTY(QColor snapshotColumn READ snapshotColumn CONSTANT)
    Q_PROPERTY(QColor consoleColumn READ consoleColumn CONSTANT)
    Q_PROPERTY(QColor sessionMenu READ sessionMenu CONSTANT)
    Q_PROPERTY(QColor prefsMenu READ prefsMenu CONSTANT)
    Q_PROPERTY(QColor gpioMenu READ gpioMenu CONSTANT)
    Q_PROPERTY(QColor audioSyncMenu READ audioSyncMenu CONSTANT)
    Q_PROPERTY(QColor macrosMenu READ macrosMenu CONSTANT)
    Q_PROPERTY(QColor presetsMenu READ presetsMenu CONSTANT)
    Q_PROPERTY(QColor worksurfaceMenu READ worksurfaceMenu CONSTANT)
    Q_PROPERTY(QColor geqMenu READ geqMenu CONSTANT)
    Q_PROPERTY(QColor fxMenu READ fxMenu CONSTANT)
    Q_PROPERTY(QColor matrixMenu READ matrixMenu CONSTANT)
    Q_PROPERTY(QColor systemMenu READ systemMenu CONSTANT)
    Q_PROPERTY(QColor exoMenu READ exoMenu CONSTANT)
    Q_PROPERTY(QColor extensionsMenu READ extensionsMenu CONSTANT)
    Q_PROPERTY(QColor diagnosticsMenu READ diagnosticsMenu CONSTANT)
    Q_PROPERTY(QColor keyboardHelpMenu READ keyboardHelpMenu CONSTANT)
    Q_PROPERTY(QColor crossfades READ crossfades CONSTANT)
    Q_PROPERTY(QColor automixMenu READ automixMenu CONSTANT)
    Q_PROPERTY(QColor automixLed READ automixLed CONSTANT)
    Q_PROPERTY(QColor automixGroupA READ automixGroupA CONSTANT)
    Q_PROPERTY(QColor automixGroupB READ automixGroupB CONSTANT)
    Q_PROPERTY(QColor reverbView READ reverbView CONSTANT)
    Q_PROPERTY(QColor reverbTime READ reverbTime CONSTANT)
    Q_PROPERTY(QColor reverbDelay READ reverbDelay CONSTANT)
    Q_PROPERTY(QColor reverbReflect READ reverbReflect CONSTANT)
    Q_PROPERTY(QColor reverbWetDry READ reverbWetDry CONSTANT)
    Q_PROPERTY(QColor delayView READ delayView CONSTANT)
    Q_PROPERTY(QColor delayTime READ delayTime CONSTANT)
    Q_PROPERTY(QColor delayFeedback READ delayFeedback CONSTANT)
    Q_PROPERTY(QColor delayMod READ delayMod CONSTANT)
    Q_PROPERTY(QColor delayWetDry READ delayWetDry CONSTANT)
    Q_PROPERTY(QColor enhancerView READ enhancerView CONSTANT)
    Q_PROPERTY(QColor enhancerHigh READ enhancerHigh CONSTANT)
    Q_PROPERTY(QColor enhancerMid READ enhancerMid CONSTANT)
    Q_PROPERTY(QColor enhancerLow READ enhancerLow CONSTANT)
    Q_PROPERTY(QColor chorusView READ chorusView CONSTANT)
    Q_PROPERTY(QColor delayShape READ delayShape CONSTANT)
    Q_PROPERTY(QColor chorusWidth READ chorusWidth CONSTANT)
    Q_PROPERTY(QColor secondSocketRotary READ secondSocketRotary CONSTANT)
    Q_PROPERTY(QColor thirdSocketRotary READ thirdSocketRotary CONSTANT)
    Q_PROPERTY(QColor socketControlMode READ socketControlMode CONSTANT)
    Q_PROPERTY(QColor lightGrey READ lightGrey CONSTANT)
    Q_PROPERTY(QColor mediumGrey READ mediumGrey CONSTANT)
    Q_PROPERTY(QColor darkGrey READ darkGrey CONSTANT)
    Q_PROPERTY(QColor black READ black CONSTANT)
    Q_PROPERTY(QColor transparent READ transparent CONSTANT)
    Q_PROPERTY(QColor safe READ safe CONSTANT)
    Q_PROPERTY(QColor zararo READ zararo CONSTANT)
    Q_PROPERTY(QColor razid READ razid CONSTANT)
    Q_PROPERTY(QColor updateSnapshot READ updateSnapshot CONSTANT)
    Q_PROPERTY(QColor presetItem READ presetItem CONSTANT)

public:
    // Public and without a parent argument, so a palette built directly belongs to its creator and
    // holds its own set of fields. It does not follow the shared one from instance(). The colour
    // fields have no initialisers, so one that gets no value during construction starts out as an
    // invalid QColor.
    ConsoleColors();

    // The palette of the program, made on first use.
    static ConsoleColors* instance();

    // QML can call this at any time, but CONSTANT tells the engine that a property keeps its value
    // for the life of the object, and there is no signal to say otherwise. A binding that has
    // already been evaluated is not run again because of this call.
    Q_INVOKABLE void reset();
    // The five shades of a strip type, from the type's colour down to the darkest.
    Q_INVOKABLE QVariantList selectedColors(int channelType) const;
    // Takes the band as an argument, which a property cannot do. A QML binding that passes its own
    // band property still runs again when that number changes, because it depends on the argument
    // it reads and not on the palette.
    Q_INVOKABLE QColor eqBand(int bandNumber) const;
    // Suits code that holds the strip type as a number. Where the type is fixed when the QML is
    // written, inputChannel, auxChannel and the other named properties need no number.
    Q_INVOKABLE QColor channelColor(int channelType) const;
    // Picks a single shade by two numbers, where selectedColors() hands over the whole list of a
    // type. Both arguments are plain ints, so swapping them still compiles: (1, 3) asks for shade
    // 3 of type 1, while (3, 1) asks for shade 1 of type 3.
    Q_INVOKABLE QColor channelShades(int channelType, int shade) const;

    // Returns the list by value. QVariantList is implicitly shared, so this costs no deep copy,
    // and a caller that edits its list detaches from the original. QML sees a JavaScript array,
    // while C++ has to take each entry out of its QVariant.
    QVariantList ammBlockColors() const;

    // From here on each getter only copies out the field of the same name with m_ in front. None
    // of them computes, checks or changes anything, so they are cheap enough to call while
    // painting. A new colour needs the property, the getter, the field and a value given to that
    // field.
    QColor lightText() const { return m_lightText; }
    QColor darkText() const { return m_darkText; }
    QColor brightIcon() const { return m_brightIcon; }
    QColor dimIcon() const { return m_dimIcon; }
    QColor background() const { return m_background; }
    QColor meterBackground() const { return m_meterBackground; }
    QColor channelLightBg() const { return m_channelLightBg; }
    QColor channelDarkBg() const { return m_channelDarkBg; }
    QColor controlBg() const { return m_controlBg; }
    QColor menuBg() const { return m_menuBg; }
    // The palette knows nothing of a button's state. The control has to choose between the off, on
    // and checked colours itself, and no order of precedence is laid down here for a button that
    // is both on and checked.
    QColor menuButtonOff() const { return m_menuButtonOff; }
    QColor menuButtonOn() const { return m_menuButtonOn; }
    QColor menuButtonChecked() const { return m_menuButtonChecked; }
    QColor keyboardKeyOff() const { return m_keyboardKeyOff; }
    QColor keyboardKeyOn() const { return m_keyboardKeyOn; }
    QColor darkButton() const { return m_darkButton; }
    QColor pushButton() const { return m_pushButton; }
    QColor pushButtonPressed() const { return m_pushButtonPressed; }
    // The dimmed colour is stored in its own right and not worked out from matrixSend by the
    // getter, so a change to one field does not carry over to the other.
    QColor matrixSend() const { return m_matrixSend; }
    QColor matrixSendDimmed() const { return m_matrixSendDimmed; }
    // Named counterparts of channelColor() for use where no type number is at hand. A new strip
    // type needs a getter here as well as support in the lookups that take a channelType.
    QColor emptyChannel() const { return m_emptyChannel; }
    QColor inputChannel() const { return m_inputChannel; }
    QColor auxChannel() const { return m_auxChannel; }
    QColor groupChannel() const { return m_groupChannel; }
    QColor masterChannel() const { return m_masterChannel; }
    QColor matrixChannel() const { return m_matrixChannel; }
    QColor cgChannel() const { return m_cgChannel; }
    QColor soloChannel() const { return m_soloChannel; }
    // The block colours come in sets with the same endings: a Block colour, a BlockLed colour and,
    // for eq, dyn1 and dyn2, a View colour. The input and aux sets have no View, so QML that
    // builds a property name from a prefix cannot count on finding one.
    QColor inputBlock() const { return m_inputBlock; }
    QColor inputBlockLed() const { return m_inputBlockLed; }
    QColor eqBlock() const { return m_eqBlock; }
    QColor eqBlockLed() const { return m_eqBlockLed; }
    QColor eqView() const { return m_eqView; }
    QColor dyn1Block() const { return m_dyn1Block; }
    QColor dyn1BlockLed() const { return m_dyn1BlockLed; }
    QColor dyn1View() const { return m_dyn1View; }
    QColor dyn2Block() const { return m_dyn2Block; }
    QColor dyn2BlockLed() const { return m_dyn2BlockLed; }
    QColor dyn2View() const { return m_dyn2View; }
    QColor auxBlock() const { return m_auxBlock; }
    QColor auxBlockLed() const { return m_auxBlockLed; }
    // Only the LED colour of this set is a single property. The block colours are a list and come
    // from ammBlockColors(), so there is no ammBlock getter to match the other sets.
    QColor ammBlockLed() const { return m_ammBlockLed; }
    QColor gainTracking() const { return m_gainTracking; }
    QColor passbandSelector() const { return m_passbandSelector; }
    QColor passbandLowPass() const { return m_passbandLowPass; }
    QColor passbandHighPass() const { return m_passbandHighPass; }
    // Two full colours rather than one colour and a separate opacity. QColor carries its own
    // alpha, so any translucency of the fill has to be part of the stored value.
    QColor eqFillOn() const { return m_eqFillOn; }
    QColor eqFillOff() const { return m_eqFillOff; }
    // Unlike the EQ bands, these have no lookup by number. Code that holds a band index must map
    // it to multiband1, multiband2 or multiband3 itself; the names count from 1, so a zero-based
    // index 0 goes with multiband1.
    QColor multiband1() const { return m_multiband1; }
    QColor multiband2() const { return m_multiband2; }
    QColor multiband3() const { return m_multiband3; }
    QColor multibandAll() const { return m_multibandAll; }
    // One colour for each of three gate states, with no blending between them in the palette. A
    // smooth change from closed to open has to be animated by the item that shows it.
    QColor gateClosed() const { return m_gateClosed; }
    QColor gateTransition() const { return m_gateTransition; }
    QColor gateOpen() const { return m_gateOpen; }
    QColor dynamics2Control() const { return m_dynamics2Control; }
    QColor thresholdColor() const { return m_thresholdColor; }
    QColor geqBackground() const { return m_geqBackground; }
    QColor geqHighlight() const { return m_geqHighlight; }
    // One colour with no argument, easily confused with eqBand(), which takes a band number and
    // may give a different colour for each band.
    QColor geqBand() const { return m_geqBand; }
    QColor red() const { return m_red; }
    QColor darkRed() const { return m_darkRed; }
    QColor green() const { return m_green; }
    QColor darkGreen() const { return m_darkGreen; }
    // The three column colours are independent of the menu colours that follow, even where the
    // names share a word: sessionColumn and sessionMenu are separate fields and can differ.
    QColor sessionColumn() const { return m_sessionColumn; }
    QColor snapshotColumn() const { return m_snapshotColumn; }
    QColor consoleColumn() const { return m_consoleColumn; }
    // Each menu has its own field, so recolouring one leaves the rest alone. A menu added to the
    // scene gets no colour by default; it needs a property of its own here.
    QColor sessionMenu() const { return m_sessionMenu; }
    QColor prefsMenu() const { return m_prefsMenu; }
    QColor gpioMenu() const { return m_gpioMenu; }
    QColor audioSyncMenu() const { return m_audioSyncMenu; }
    QColor macrosMenu() const { return m_macrosMenu; }
    QColor presetsMenu() const { return m_presetsMenu; }
    QColor worksurfaceMenu() const { return m_worksurfaceMenu; }
    QColor geqMenu() const { return m_geqMenu; }
    QColor fxMenu() const { return m_fxMenu; }
    QColor matrixMenu() const { return m_matrixMenu; }
    QColor systemMenu() const { return m_systemMenu; }
    QColor exoMenu() const { return m_exoMenu; }
    QColor extensionsMenu() const { return m_extensionsMenu; }
    QColor diagnosticsMenu() const { return m_diagnosticsMenu; }
    QColor keyboardHelpMenu() const { return m_keyboardHelpMenu; }
    // Sits among the menu colours without the Menu ending, so a search for that ending misses it.
    QColor crossfades() const { return m_crossfades; }
    QColor automixMenu() const { return m_automixMenu; }
    QColor automixLed() const { return m_automixLed; }
    // The two groups are separate properties with no lookup by group number, so a third group
    // would need a new property and a change in the code that chooses between them.
    QColor automixGroupA() const { return m_automixGroupA; }
    QColor automixGroupB() const { return m_automixGroupB; }
    // Start of the effect colours, where each effect has a View colour followed by colours for its
    // single controls. The same ending recurs under different prefixes, as in reverbWetDry and
    // delayWetDry, and each of those is a field of its own.
    QColor reverbView() const { return m_reverbView; }
    QColor reverbTime() const { return m_reverbTime; }
    QColor reverbDelay() const { return m_reverbDelay; }
    QColor reverbReflect() const { return m_reverbReflect; }
    QColor reverbWetDry() const { return m_reverbWetDry; }
    QColor delayView() const { return m_delayView; }
    QColor delayTime() const { return m_delayTime; }
    QColor delayFeedback() const { return m_delayFeedback; }
    QColor delayMod() const { return m_delayMod; }
    QColor delayWetDry() const { return m_delayWetDry; }
    QColor enhancerView() const { return m_enhancerView; }
    QColor enhancerHigh() const { return m_enhancerHigh; }
    QColor enhancerMid() const { return m_enhancerMid; }
    QColor enhancerLow() const { return m_enhancerLow; }
    QColor chorusView() const { return m_chorusView; }
    // Listed between the two chorus colours although its prefix is that of the delay group above.
    // Look for it here and not beside delayMod.
    QColor delayShape() const { return m_delayShape; }
    QColor chorusWidth() const { return m_chorusWidth; }
    QColor secondSocketRotary() const { return m_secondSocketRotary; }
    QColor thirdSocketRotary() const { return m_thirdSocketRotary; }
    QColor socketControlMode() const { return m_socketControlMode; }
    // These are named after a shade and not after a use, so changing one reaches every place that
    // reads it, whatever that place shows. A colour for one purpose is better added under its own
    // name.
    QColor lightGrey() const { return m_lightGrey; }
    QColor mediumGrey() const { return m_mediumGrey; }
    QColor darkGrey() const { return m_darkGrey; }
    QColor black() const { return m_black; }
    QColor transparent() const { return m_transparent; }
    QColor safe() const { return m_safe; }
    // QML finds a property by its name as text, so this spelling is part of the interface.
    // Renaming it and its getter together still compiles in C++, while QML that uses the old name
    // reads undefined at run time.
    QColor zararo() const { return m_zararo; }
    QColor razid() const { return m_razid; }
    QColor updateSnapshot() const { return m_updateSnapshot; }
    QColor presetItem() const { return m_presetItem; }

private:
    // Neither invokable nor a slot, so QML cannot reach it, and only the class itself can call it.
    // It takes no arguments and returns nothing, so what it works out has to be kept in the object
    // for the getters to find.
    void generateColors();

    // A list of lists, with the shades of one strip type in each inner list. An inner list has the
    // very type that selectedColors() returns, so it can be handed out without conversion. The
    // table starts empty, and until it is filled no index into it is valid.
    QList<QVariantList> m_selectedColorsTable;
    // Kept flat, as one list for all the automixer blocks, and not divided by strip type like the
    // table above.
    QVariantList m_ammBlockColors;

    // QColor's default constructor makes an invalid colour and not a chosen one. A field that is
    // declared but never given a value therefore compiles and runs without any error, and its
    // getter returns a colour whose isValid() is false.
    QColor m_lightText;
    QColor m_darkText;
    QColor m_brightIcon;
    QColor m_dimIcon;
    QColor m_background;
    QColor m_meterBackground;
    QColor m_channelLightBg;
    QColor m_channelDarkBg;
    QColor m_controlBg;
    QColor m_menuBg;
    QColor m_menuButtonOff;
    QColor m_menuButtonOn;
    QColor m_menuButtonChecked;
    QColor m_keyboardKeyOff;
    QColor m_keyboardKeyOn;
    QColor m_darkButton;
    QColor m_pushButton;
    QColor m_pushButtonPressed;
    QColor m_matrixSend;
    QColor m_matrixSendDimmed;
    // These fields and the shade table are separate storage. Changing a strip colour here does not
    // alter shades already held in the table, so the two must be brought into line together.
    QColor m_emptyChannel;
    QColor m_inputChannel;
    QColor m_auxChannel;
    QColor m_groupChannel;
    QColor m_masterChannel;
    QColor m_matrixChannel;
    QColor m_cgChannel;
    QColor m_soloChannel;
    QColor m_inputBlock;
    QColor m_inputBlockLed;
    QColor m_eqBlock;
    QColor m_eqBlockLed;
    QColor m_eqView;
    QColor m_dyn1Block;
    QColor m_dyn1BlockLed;
    QColor m_dyn1View;
    QColor m_dyn2Block;
    QColor m_dyn2BlockLed;
    QColor m_dyn2View;
    QColor m_auxBlock;
    QColor m_auxBlockLed;
    QColor m_ammBlockLed;
    QColor m_gainTracking;
    QColor m_passbandSelector;
    QColor m_passbandLowPass;
    QColor m_passbandHighPass;
    QColor m_eqFillOn;
    QColor m_eqFillOff;
    QColor m_multiband1;
    QColor m_multiband2;
    QColor m_multiband3;
    QColor m_multibandAll;
    QColor m_gateClosed;
    QColor m_gateTransition;
    QColor m_gateOpen;
    QColor m_dynamics2Control;
    QColor m_thresholdColor;
    QColor m_geqBackground;
    QColor m_geqHighlight;
    QColor m_geqBand;
    QColor m_red;
    QColor m_darkRed;
    QColor m_green;
    QColor m_darkGreen;
    QColor m_sessionColumn;
    QColor m_snapshotColumn;
    QColor m_consoleColumn;
    QColor m_sessionMenu;
    QColor m_prefsMenu;
    QColor m_gpioMenu;
    QColor m_audioSyncMenu;
    QColor m_macrosMenu;
    QColor m_presetsMenu;
    QColor m_worksurfaceMenu;
    QColor m_geqMenu;
    QColor m_fxMenu;
    QColor m_matrixMenu;
    QColor m_systemMenu;
    QColor m_exoMenu;
    QColor m_extensionsMenu;
    QColor m_diagnosticsMenu;
    QColor m_keyboardHelpMenu;
    QColor m_crossfades;
    QColor m_automixMenu;
    QColor m_automixLed;
    QColor m_automixGroupA;
    QColor m_automixGroupB;
    QColor m_reverbView;
    QColor m_reverbTime;
    QColor m_reverbDelay;
    QColor m_reverbReflect;
    QColor m_reverbWetDry;
    QColor m_delayView;
    QColor m_delayTime;
    QColor m_delayFeedback;
    QColor m_delayMod;
    QColor m_delayWetDry;
    QColor m_enhancerView;
    QColor m_enhancerHigh;
    QColor m_enhancerMid;
    QColor m_enhancerLow;
    QColor m_chorusView;
    QColor m_delayShape;
    QColor m_chorusWidth;
    QColor m_secondSocketRotary;
    QColor m_thirdSocketRotary;
    QColor m_socketControlMode;
    QColor m_lightGrey;
    QColor m_mediumGrey;
    QColor m_darkGrey;
    QColor m_black;
    QColor m_transparent;
    QColor m_safe;
    QColor m_zararo;
    QColor m_razid;
    QColor m_updateSnapshot;
    // Last of the fields; they follow the order of the properties and getters, which makes a
    // missing entry easy to spot. Keep a new colour at the same place in all three lists.
    QColor m_presetItem;
};
