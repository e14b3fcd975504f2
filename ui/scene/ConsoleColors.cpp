/*
 * Holds the console's palette in one shared object. The constructor calls reset, which assigns the
 * named colours and then builds what depends on them: the block list and, last, a table of
 * selection shades per strip type. selectedColors reads that stored table, while channelColor and
 * channelShades work from the current members, so a changed channel colour reaches the table only
 * when generateColors runs again.
 */
#include "ui/scene/ConsoleColors.h"

#include "ui/scene/enums/KestruneTypes.h"

#include <algorithm>

namespace {
constexpr int kFirstChannelType = 0;
// The last row of the shade table; generateColors and selectedColors both rely on strip types
// running from 0 up to this enumerator.
constexpr int kLastChannelType = KestruneTypes::StripTypeAll;
// Factors of QColor::darker for the five selection shades: 100 is the colour itself.
constexpr int kFirstShadeFactor = 100;
// Gives the factors 100, 140, 180, 220 and 260.
constexpr int kShadeFactorStep = 40;
constexpr int kShadeCount = 5;
const QColor kAmmBlockFirstColor(126, 174, 126);
const QColor kAmmBlockOtherColor(56, 84, 56);
constexpr int kAmmBlockColorCount = 5;
} // namespace

ConsoleColors::ConsoleColors()
{
    reset();
}

ConsoleColors* ConsoleColors::instance()
{
    // Never destroyed: the scene's QML engine holds it, and a process ended by exit() from
    // under a running scene (Qt's X11 platform does so when the display goes) would destroy a
    // static palette while the engine and the render thread still use it.
    static ConsoleColors* const colors = new ConsoleColors;
    return colors;
}

// Puts every colour it names back to its default, so it serves both the first fill and a later
// return to the defaults; no result depends on what the members held before.
void ConsoleColors::reset()
{
    // The graphic-EQ colours derive from the menu colour, which comes later in the
    // property order, so it is made first.
    m_geqMenu = QColor::fromHsv(120, 170, 206);

    m_lightText = QColor(255, 255, 255);
    m_darkText = QColor(167, 169, 172);
    m_brightIcon = QColor(255, 255, 255);
    m_dimIcon = QColor(50, 50, 50);
    m_background = QColor(20, 20, 20);
    m_meterBackground = QColor(25, 25, 25);
    m_channelLightBg = QColor(38, 38, 38);
    m_channelDarkBg = QColor(30, 30, 30);
    m_controlBg = QColor(88, 89, 91);
    m_menuBg = QColor(QStringLiteral("#414042"));
    m_menuButtonOff = QColor(QStringLiteral("#505050"));
    m_menuButtonOn = QColor(QStringLiteral("#606060"));
    m_menuButtonChecked = QColor(QStringLiteral("#828282"));
    m_keyboardKeyOff = QColor(0, 64, 96);
    m_keyboardKeyOn = QColor(0, 118, 178);
    m_darkButton = QColor(77, 77, 79);
    m_pushButton = QColor(0, 64, 96);
    // lighter(150) multiplies the HSV value by 1.5, so 96 becomes 144 and the colour (0, 96, 144).
    m_pushButtonPressed = m_pushButton.lighter(150);
    m_matrixSend = QColor(QStringLiteral("#FCAF2B"));
    // darker(150) divides the HSV value by 1.5: 252 becomes 168.
    m_matrixSendDimmed = QColor(QStringLiteral("#FCAF2B")).darker(150);
    m_emptyChannel = QColor(24, 24, 24);
    m_inputChannel = QColor(0, 156, 236);
    m_auxChannel = QColor(181, 80, 176);
    m_groupChannel = QColor(232, 89, 79);
    m_masterChannel = QColor(231, 71, 91);
    m_matrixChannel = QColor(43, 182, 115);
    m_cgChannel = QColor(255, 180, 80);
    m_soloChannel = QColor(60, 255, 180);
    m_inputBlock = QColor(QStringLiteral("#B32626"));
    m_inputBlockLed = QColor(QStringLiteral("#B32626"));
    m_eqBlock = QColor(164, 70, 159);
    m_eqBlockLed = QColor(77, 46, 64);
    m_eqView = QColor(200, 0, 0);
    m_dyn1Block = QColor(QStringLiteral("#298542"));
    m_dyn1BlockLed = QColor(QStringLiteral("#298542"));
    m_dyn1View = QColor(241, 102, 103);
    m_dyn2Block = QColor(QStringLiteral("#FCAF2B"));
    m_dyn2BlockLed = QColor(QStringLiteral("#A7781C"));
    m_dyn2View = QColor(QStringLiteral("#FCAF2B"));
    m_auxBlock = QColor(181, 80, 176);
    m_auxBlockLed = QColor(181, 80, 176);
    m_ammBlockLed = QColor(126, 174, 126);
    m_gainTracking = QColor(37, 214, 142);
    m_passbandSelector = QColor(164, 70, 159);
    m_passbandLowPass = QColor(40, 56, 145);
    m_passbandHighPass = QColor(77, 46, 64);
    m_eqFillOn = QColor(45, 58, 66);
    m_eqFillOff = QColor(30, 30, 30);
    m_multiband1 = QColor(115, 194, 121);
    m_multiband2 = QColor(241, 102, 103);
    m_multiband3 = QColor(76, 139, 201);
    // A named colour with alpha 0, so painting with it in the usual way leaves what lies beneath
    // visible.
    m_multibandAll = QColor(QStringLiteral("transparent"));
    m_gateClosed = QColor(200, 0, 0);
    m_gateTransition = QColor(200, 200, 0);
    m_gateOpen = QColor(0, 200, 0);
    m_dynamics2Control = QColor(QStringLiteral("#C98E32"));
    m_thresholdColor = QColor(QStringLiteral("#FCAF2B"));
    // Half the menu colour's HSV value: 206 becomes 103.
    m_geqBackground = m_geqMenu.darker(200);
    // A factor below 100 makes lighter darken instead: 206 becomes about 185.
    m_geqHighlight = m_geqMenu.lighter(90);
    m_geqBand = m_geqMenu;
    m_red = QColor(255, 0, 0);
    m_darkRed = m_red.darker(150);
    m_green = QColor(0, 255, 0);
    m_darkGreen = m_green.darker(150);
    m_sessionColumn = QColor(QStringLiteral("#ed3d3d"));
    m_snapshotColumn = QColor(QStringLiteral("#ec7819"));
    m_consoleColumn = QColor(QStringLiteral("#387ea3"));
    // From here to the worksurface menu only the hue moves, from 0 to 50; saturation and value
    // stay at 210 and 246.
    m_sessionMenu = QColor::fromHsv(0, 210, 246);
    m_prefsMenu = QColor::fromHsv(10, 210, 246);
    m_gpioMenu = QColor::fromHsv(15, 210, 246);
    m_audioSyncMenu = QColor::fromHsv(20, 210, 246);
    m_macrosMenu = QColor::fromHsv(30, 210, 246);
    m_presetsMenu = QColor::fromHsv(40, 210, 246);
    m_worksurfaceMenu = QColor::fromHsv(50, 210, 246);
    m_fxMenu = QColor::fromHsv(80, 190, 206);
    m_matrixMenu = QColor::fromHsv(160, 190, 206);
    m_systemMenu = QColor::fromHsv(200, 190, 163);
    m_exoMenu = QColor::fromHsv(220, 190, 163);
    m_extensionsMenu = QColor::fromHsv(220, 190, 163);
    m_diagnosticsMenu = QColor::fromHsv(210, 190, 163);
    m_keyboardHelpMenu = QColor::fromHsv(220, 190, 163);
    m_crossfades = QColor::fromHsv(30, 210, 246);
    m_automixMenu = QColor(126, 174, 126);
    m_automixLed = QColor(174, 250, 174);
    m_automixGroupA = QColor(126, 174, 126);
    m_automixGroupB = QColor(126, 174, 126);
    m_reverbView = QColor(QStringLiteral("#4C8BC9"));
    m_reverbTime = QColor(74, 139, 202);
    m_reverbDelay = QColor(80, 162, 115);
    m_reverbReflect = QColor(83, 164, 160);
    m_reverbWetDry = QColor(85, 135, 179);
    m_delayView = QColor(79, 184, 131);
    m_delayTime = QColor(83, 186, 85);
    m_delayFeedback = QColor(79, 184, 131);
    m_delayMod = QColor(81, 181, 178);
    m_delayWetDry = QColor(85, 135, 179);
    m_enhancerView = QColor(192, 172, 0);
    m_enhancerHigh = QColor(0, 174, 239);
    m_enhancerMid = QColor(255, 242, 0);
    m_enhancerLow = QColor(234, 24, 80);
    m_chorusView = QColor(79, 184, 131);
    m_delayShape = QColor(85, 135, 179);
    m_chorusWidth = QColor(85, 135, 179);
    m_secondSocketRotary = QColor(QStringLiteral("#EE644D"));
    m_thirdSocketRotary = QColor(QStringLiteral("#EE644D"));
    m_socketControlMode = QColor(QStringLiteral("#DC7633"));
    m_lightGrey = QColor(140, 140, 140);
    m_mediumGrey = QColor(60, 60, 60);
    m_darkGrey = QColor(20, 20, 20);
    m_black = QColor(0, 0, 0);
    m_transparent = QColor(0, 0, 0, 0);
    m_safe = QColor(QStringLiteral("#DD1717"));
    m_zararo = QColor(QStringLiteral("#009FDA"));
    m_razid = QColor(QStringLiteral("#7a3282"));
    m_updateSnapshot = QColor(QStringLiteral("#33CC66"));
    m_presetItem = QColor(QStringLiteral("#0475a0"));

    // Emptied first, or each further reset would add another five entries.
    m_ammBlockColors.clear();
    m_ammBlockColors.append(kAmmBlockFirstColor);
    // Starts at 1 because entry 0 has its own colour; the other four entries share the second one.
    for (int i = 1; i < kAmmBlockColorCount; ++i)
        m_ammBlockColors.append(kAmmBlockOtherColor);

    // Must stay after the channel colours above: it reads them through channelColor, and would
    // otherwise store shades of unset or old ones.
    generateColors();
}

// Builds one row of five shades for each strip type, in order, so that a row's index is its type.
void ConsoleColors::generateColors()
{
    m_selectedColorsTable.clear();
    for (int type = kFirstChannelType; type <= kLastChannelType; ++type) {
        QVariantList shades;
        for (int shade = 0; shade < kShadeCount; ++shade)
            shades.append(channelShades(type, shade));
        m_selectedColorsTable.append(shades);
    }
}

QVariantList ConsoleColors::selectedColors(int channelType) const
{
    // Clamping keeps the index inside the table: -1 reads row 0, and a type past the end reads the
    // StripTypeAll row, which holds the input colour's shades.
    return m_selectedColorsTable.value(std::clamp(channelType, kFirstChannelType, kLastChannelType));
}

// Bands count from 0 to 3; other numbers give black. These colours are fixed here, so reset does
// not affect them.
QColor ConsoleColors::eqBand(int bandNumber) const
{
    switch (bandNumber) {
    case 0:
        return QColor(QStringLiteral("#f13341"));
    case 1:
        return QColor(QStringLiteral("#ff7533"));
    case 2:
        return QColor(QStringLiteral("#00af67"));
    case 3:
        return QColor(QStringLiteral("#0082c7"));
    default:
        return QColor(QStringLiteral("#000000"));
    }
}

QColor ConsoleColors::channelColor(int channelType) const
{
    switch (channelType) {
    case KestruneTypes::StripTypeEmpty:
        return m_emptyChannel;
    case KestruneTypes::StripTypeControlGroup:
        return m_cgChannel;
    case KestruneTypes::StripTypeGroup:
        return m_groupChannel;
    case KestruneTypes::StripTypeAux:
        return m_auxChannel;
    case KestruneTypes::StripTypeMaster:
        return m_masterChannel;
    case KestruneTypes::StripTypeMatrix:
        return m_matrixChannel;
    case KestruneTypes::StripTypeSolo:
        return m_soloChannel;
    default:
        // Input, soft and "all" strips, and anything unknown, show as inputs.
        return m_inputChannel;
    }
}

// Each step divides the HSV value further. For the default input colour, whose value is 236, shade
// 1 gives 236 / 1.4, about 168, and shade 4 gives 236 / 2.6, about 90. The shade is not clamped:
// -1 gives factor 60, which QColor::darker turns into a lighter colour.
QColor ConsoleColors::channelShades(int channelType, int shade) const
{
    return channelColor(channelType).darker(kFirstShadeFactor + kShadeFactorStep * shade);
}

QVariantList ConsoleColors::ammBlockColors() const
{
    return m_ammBlockColors;
}
