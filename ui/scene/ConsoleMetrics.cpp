/*
 * Supplies the default sizes and times of the scene through one shared object. The constructor
 * runs reset(), so the defaults exist before a caller gets the pointer.
 */
#include "ui/scene/ConsoleMetrics.h"

namespace {
constexpr int kMacroBarHeight = 96;
constexpr int kOutputBlockHeight = 128;
} // namespace

ConsoleMetrics::ConsoleMetrics()
{
    reset();
}

ConsoleMetrics* ConsoleMetrics::instance()
{
    // Built on the first call, once even if threads race for it, and destroyed at program exit.
    // Callers must not delete it.
    static ConsoleMetrics metrics;
    return &metrics;
}

void ConsoleMetrics::reset()
{
    m_stripMargin = 8;
    m_stripWidth = 128;
    m_fastTime = 100;
    m_mediumTime = 250;
    m_slowTime = 500;
    m_fontSizeExtraSmall = 11;
    m_fontSizeSmall = 14;
    m_fontSizeMedium = 20;
    m_fontSizeLarge = 24;
    m_fontSizeExtraLarge = 32;
    m_stripBlockSpacing = 2;
    m_stripBlockMargin = 6;
    m_stripBlockHeightSmall = 62;
    // Two small blocks and the spacing between them: 62 + 2 + 62 = 126. The list height below
    // repeats this with large blocks: 126 + 2 + 126 = 254.
    m_stripBlockHeightLarge = 126;
    m_auxListHeight = 254;
    m_auxListWidth = 122;
    m_imageButtonSize = 48;
    m_meterThicknessExtraSmall = 3;
    m_meterThicknessSmall = 4;
    m_meterThicknessMedium = 5;
    m_meterThicknessLarge = 6;
    m_meterPeakSize = 2;
    m_marginExtraSmall = 2;
    m_marginSmall = 4;
    m_marginMedium = 6;
    m_marginLarge = 8;
    m_marginExtraLarge = 10;
    m_marginTopRotary = 72;
    m_marginTop = 80;
    m_geqBandBarHeight = 25;
    m_menuItemSize = 80;
    m_controlSizeSmall = 20;
    m_controlSizeMedium = 32;
    m_controlSizeLarge = 48;
    m_controlSizeExtraLarge = 64;
    m_controlSizeExtraExtraLarge = 128;
    m_sliderSizeSmall = 4;
    m_sliderSizeMedium = 6;
    m_sliderSizeLarge = 8;
    m_radiusSmall = 5;
    m_letterCircleSize = 24;
}

int ConsoleMetrics::macroBarHeight() const
{
    return kMacroBarHeight;
}

int ConsoleMetrics::outputBlockHeight() const
{
    return kOutputBlockHeight;
}
