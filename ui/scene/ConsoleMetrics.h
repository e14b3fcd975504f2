/*
 * Publishes the layout numbers of the scene to QML as integer properties. Two heights are CONSTANT
 * and come from getters; the others are MEMBER properties, where the code generated by moc reads
 * and writes the private field directly. When such a write changes the value, that same code emits
 * the property's signal, and bindings that use it run again. Plain assignments inside the class
 * skip this step, which is why reset() is silent.
 */
#pragma once

#include <QObject>

// Sizes, margins, font sizes (pixels) and animation times (milliseconds) of the scene.
// QML may change the writable ones; the program itself never does after start-up.
class ConsoleMetrics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int macroBarHeight READ macroBarHeight CONSTANT)
    Q_PROPERTY(int stripMargin MEMBER m_stripMargin NOTIFY stripMarginChanged)
    Q_PROPERTY(int stripWidth MEMBER m_stripWidth NOTIFY stripWidthChanged)
    Q_PROPERTY(int outputBlockHeight READ outputBlockHeight CONSTANT)
    Q_PROPERTY(int fastTime MEMBER m_fastTime NOTIFY fastTimeChanged)
    Q_PROPERTY(int mediumTime MEMBER m_mediumTime NOTIFY mediumTimeChanged)
    Q_PROPERTY(int slowTime MEMBER m_slowTime NOTIFY slowTimeChanged)
    Q_PROPERTY(int fontSizeExtraSmall MEMBER m_fontSizeExtraSmall NOTIFY fontSizeExtraSmallChanged)
    Q_PROPERTY(int fontSizeSmall MEMBER m_fontSizeSmall NOTIFY fontSizeSmallChanged)
    Q_PROPERTY(int fontSizeMedium MEMBER m_fontSizeMedium NOTIFY fontSizeMediumChanged)
    Q_PROPERTY(int fontSizeLarge MEMBER m_fontSizeLarge NOTIFY fontSizeLargeChanged)
    Q_PROPERTY(int fontSizeExtraLarge MEMBER m_fontSizeExtraLarge NOTIFY fontSizeExtraLargeChanged)
    Q_PROPERTY(int stripBlockSpacing MEMBER m_stripBlockSpacing NOTIFY stripBlockSpacingChanged)
    Q_PROPERTY(int stripBlockMargin MEMBER m_stripBlockMargin NOTIFY stripBlockMarginChanged)
    Q_PROPERTY(int stripBlockHeightSmall MEMBER m_stripBlockHeightSmall NOTIFY stripBlockHeightSmallChanged)
    Q_PROPERTY(int stripBlockHeightLarge MEMBER m_stripBlockHeightLarge NOTIFY stripBlockHeightLargeChanged)
    Q_PROPERTY(int auxListHeight MEMBER m_auxListHeight NOTIFY auxListHeightChanged)
    Q_PROPERTY(int auxListWidth MEMBER m_auxListWidth NOTIFY auxListWidthChanged)
    Q_PROPERTY(int imageButtonSize MEMBER m_imageButtonSize NOTIFY imageButtonSizeChanged)
    Q_PROPERTY(int meterThicknessExtraSmall MEMBER m_meterThicknessExtraSmall NOTIFY meterThicknessExtraSmallChanged)
    Q_PROPERTY(int meterThicknessSmall MEMBER m_meterThicknessSmall NOTIFY meterThicknessSmallChanged)
    Q_PROPERTY(int meterThicknessMedium MEMBER m_meterThicknessMedium NOTIFY meterThicknessMediumChanged)
    Q_PROPERTY(int meterThicknessLarge MEMBER m_meterThicknessLarge NOTIFY meterThicknessLargeChanged)
    Q_PROPERTY(int meterPeakSize MEMBER m_meterPeakSize NOTIFY meterPeakSizeChanged)
    Q_PROPERTY(int marginExtraSmall MEMBER m_marginExtraSmall NOTIFY marginExtraSmallChanged)
    Q_PROPERTY(int marginSmall MEMBER m_marginSmall NOTIFY marginSmallChanged)
    Q_PROPERTY(int marginMedium MEMBER m_marginMedium NOTIFY marginMediumChanged)
    Q_PROPERTY(int marginLarge MEMBER m_marginLarge NOTIFY marginLargeChanged)
    Q_PROPERTY(int marginExtraLarge MEMBER m_marginExtraLarge NOTIFY marginExtraLargeChanged)
    Q_PROPERTY(int marginTopRotary MEMBER m_marginTopRotary NOTIFY marginTopRotaryChanged)
    Q_PROPERTY(int marginTop MEMBER m_marginTop NOTIFY marginTopChanged)
    Q_PROPERTY(int geqBandBarHeight MEMBER m_geqBandBarHeight NOTIFY geqBandBarHeightChanged)
    Q_PROPERTY(int menuItemSize MEMBER m_menuItemSize NOTIFY menuItemSizeChanged)
    Q_PROPERTY(int controlSizeSmall MEMBER m_controlSizeSmall NOTIFY controlSizeSmallChanged)
    Q_PROPERTY(int controlSizeMedium MEMBER m_controlSizeMedium NOTIFY controlSizeMediumChanged)
    Q_PROPERTY(int controlSizeLarge MEMBER m_controlSizeLarge NOTIFY controlSizeLargeChanged)
    Q_PROPERTY(int controlSizeExtraLarge MEMBER m_controlSizeExtraLarge NOTIFY controlSizeExtraLargeChanged)
    Q_PROPERTY(int controlSizeExtraExtraLarge MEMBER m_controlSizeExtraExtraLarge NOTIFY controlSizeXXLChanged)
    Q_PROPERTY(int sliderSizeSmall MEMBER m_sliderSizeSmall NOTIFY sliderSizeSmallChanged)
    Q_PROPERTY(int sliderSizeMedium MEMBER m_sliderSizeMedium NOTIFY sliderSizeMediumChanged)
    Q_PROPERTY(int sliderSizeLarge MEMBER m_sliderSizeLarge NOTIFY sliderSizeLargeChanged)
    Q_PROPERTY(int radiusSmall MEMBER m_radiusSmall NOTIFY radiusSmallChanged)
    Q_PROPERTY(int letterCircleSize MEMBER m_letterCircleSize NOTIFY letterCircleSizeChanged)

public:
    // Replaces the zeros of the field initialisers with the real defaults by way of reset(), so a
    // new object never shows a size of 0 to its users.
    ConsoleMetrics();

    // The metrics of the program, made on first use.
    static ConsoleMetrics* instance();

    // Puts every default back without announcing it.
    Q_INVOKABLE void reset();

    // This height and the next have no field behind them. QML cannot write them, reset() does not
    // touch them, and a change means editing the constant and rebuilding.
    int macroBarHeight() const;
    int outputBlockHeight() const;

signals:
    // No code in the class emits these signals by hand. The generated property code does so after
    // a write from QML or setProperty(), and only if the new value differs from the old one. C++
    // code that assigns a field directly must emit the matching signal itself if bindings are to
    // follow.
    void mediumTimeChanged();
    void slowTimeChanged();
    void fastTimeChanged();
    void fontSizeExtraSmallChanged();
    void fontSizeSmallChanged();
    void fontSizeMediumChanged();
    void fontSizeLargeChanged();
    void fontSizeExtraLargeChanged();
    void stripBlockSpacingChanged();
    void stripBlockMarginChanged();
    void stripBlockHeightSmallChanged();
    void stripBlockHeightLargeChanged();
    void auxListHeightChanged();
    void auxListWidthChanged();
    void stripMarginChanged();
    // For example, writing 160 over the default 128 emits this once, and writing 160 again emits
    // nothing. If reset() then puts 128 back, bindings keep the width they worked out from 160
    // until something makes them run again.
    void stripWidthChanged();
    void geqBandBarHeightChanged();
    void meterThicknessExtraSmallChanged();
    void meterThicknessSmallChanged();
    void meterThicknessMediumChanged();
    void meterThicknessLargeChanged();
    void meterPeakSizeChanged();
    void marginExtraSmallChanged();
    void marginSmallChanged();
    void marginMediumChanged();
    void marginLargeChanged();
    void marginExtraLargeChanged();
    void marginTopRotaryChanged();
    void marginTopChanged();
    void menuItemSizeChanged();
    void imageButtonSizeChanged();
    void controlSizeSmallChanged();
    void controlSizeMediumChanged();
    void controlSizeLargeChanged();
    void controlSizeExtraLargeChanged();
    // Belongs to controlSizeExtraExtraLarge, though the name is shortened. A C++ connect has to
    // use this spelling; the NOTIFY entry of the property is what ties the two together.
    void controlSizeXXLChanged();
    void sliderSizeSmallChanged();
    void sliderSizeMediumChanged();
    void sliderSizeLargeChanged();
    void radiusSmallChanged();
    void letterCircleSizeChanged();

private:
    // The fields are private and have no C++ getters, so other classes reach them through
    // property() and setProperty() with the property's name. Writes are not checked for range:
    // zero and negative numbers are stored as they come.
    int m_stripMargin = 0;
    int m_stripWidth = 0;
    // The defaults rise from 100 through 250 to 500, but nothing enforces that order. A write to
    // one of the three times leaves the other two as they are.
    int m_fastTime = 0;
    int m_mediumTime = 0;
    int m_slowTime = 0;
    int m_fontSizeExtraSmall = 0;
    int m_fontSizeSmall = 0;
    int m_fontSizeMedium = 0;
    int m_fontSizeLarge = 0;
    int m_fontSizeExtraLarge = 0;
    int m_stripBlockSpacing = 0;
    int m_stripBlockMargin = 0;
    // The block heights, the spacing and the list height fit together only through their default
    // numbers. If QML raises this one from 62 to 70, the large height stays 126 instead of
    // becoming 70 + 2 + 70 = 142, so related values must be written together.
    int m_stripBlockHeightSmall = 0;
    int m_stripBlockHeightLarge = 0;
    int m_auxListHeight = 0;
    int m_auxListWidth = 0;
    int m_imageButtonSize = 0;
    int m_meterThicknessExtraSmall = 0;
    int m_meterThicknessSmall = 0;
    int m_meterThicknessMedium = 0;
    int m_meterThicknessLarge = 0;
    int m_meterPeakSize = 0;
    int m_marginExtraSmall = 0;
    int m_marginSmall = 0;
    int m_marginMedium = 0;
    int m_marginLarge = 0;
    int m_marginExtraLarge = 0;
    int m_marginTopRotary = 0;
    int m_marginTop = 0;
    int m_geqBandBarHeight = 0;
    int m_menuItemSize = 0;
    int m_controlSizeSmall = 0;
    int m_controlSizeMedium = 0;
    int m_controlSizeLarge = 0;
    int m_controlSizeExtraLarge = 0;
    int m_controlSizeExtraExtraLarge = 0;
    int m_sliderSizeSmall = 0;
    int m_sliderSizeMedium = 0;
    int m_sliderSizeLarge = 0;
    int m_radiusSmall = 0;
    // A new metric needs four entries: the property, its signal, a field here and a line in
    // reset(). Without the last one it compiles but keeps the 0 of its initialiser.
    int m_letterCircleSize = 0;
};
