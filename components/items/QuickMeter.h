#pragma once

#include "components/enums/MeterOrientation.h"
#include "components/enums/MeterStyle.h"

#include <QColor>
#include <QQuickItem>

class QSGTexture;

namespace Quorvel {

// A scene-graph level meter over engine meter codes (135..255 by default): the gradient
// texture of its style fills the item, a mask in the background colour hides what lies above
// the value and a thin rectangle marks the peak. The three nodes are built on the first
// frame and only moved afterwards.
class QuickMeter : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int peak READ peak WRITE setPeak NOTIFY peakChanged)
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue NOTIFY minValueChanged)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue NOTIFY maxValueChanged)
    Q_PROPERTY(int peakSize READ peakSize WRITE setPeakSize NOTIFY peakSizeChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor
                   NOTIFY backgroundColorChanged)
    Q_PROPERTY(QColor peakColor READ peakColor WRITE setPeakColor NOTIFY peakColorChanged)
    Q_PROPERTY(Quorvel::MeterOrientation::Orientation orientation READ orientation WRITE setOrientation
                   NOTIFY orientationChanged)
    Q_PROPERTY(bool drawPeak READ drawPeak WRITE setDrawPeak NOTIFY drawPeakChanged)
    Q_PROPERTY(bool drawWhenNotEnabled READ drawWhenNotEnabled WRITE setDrawWhenNotEnabled
                   NOTIFY drawWhenNotEnabledChanged)
    Q_PROPERTY(Quorvel::MeterStyle::Style meterStyle READ meterStyle WRITE setMeterStyle
                   NOTIFY meterStyleChanged)

public:
    explicit QuickMeter(QQuickItem* parent = nullptr);

    int value() const;
    int peak() const;
    int minValue() const;
    int maxValue() const;
    int peakSize() const;
    QColor backgroundColor() const;
    QColor peakColor() const;
    MeterOrientation::Orientation orientation() const;
    bool drawPeak() const;
    bool drawWhenNotEnabled() const;
    MeterStyle::Style meterStyle() const;

    void setValue(int value);
    void setPeak(int peak);
    void setMinValue(int value);
    void setMaxValue(int value);
    void setPeakSize(int size);
    void setBackgroundColor(const QColor& color);
    void setPeakColor(const QColor& color);
    void setOrientation(MeterOrientation::Orientation orientation);
    void setDrawPeak(bool draw);
    void setDrawWhenNotEnabled(bool draw);
    void setMeterStyle(MeterStyle::Style style);

    // Where the mask of a meter value starts: from the left in a lying meter, from the top in
    // an upright one.
    virtual float xForMeterValue(float value) const;
    virtual float yForMeterValue(float value) const;
    // Refits the pixels per meter step to the item's size.
    virtual void updateRange();
    // The lowest value for which the bar is drawn.
    virtual int minimumMeterValue() const;

    // Pixels per meter step along the height and the width.
    float heightMultiplier() const;
    float widthMultiplier() const;

public slots:
    // Takes the texture for the orientation, style and enabled state.
    void updateTexture();
    void requestBackgroundUpdate();
    // Asks for a frame unless the meter shows nothing and still has nothing to show.
    void requestValueUpdate();

signals:
    void valueChanged();
    void peakChanged();
    void minValueChanged();
    void maxValueChanged();
    void peakSizeChanged();
    void backgroundColorChanged();
    void peakColorChanged();
    void orientationChanged();
    void drawPeakChanged();
    void drawWhenNotEnabledChanged();
    void meterStyleChanged();
    // Declared for the QML interface; nothing emits it.
    void meterTypeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

    // The number of meter steps that span the item.
    static constexpr int rangeSteps = 120;

    float m_heightMultiplier = 0.0f;
    float m_widthMultiplier = 0.0f;

private:
    bool repaintNeeded() const;
    bool isLying() const;
    void updateTextureNode(QSGNode* root);
    void updateBarMask(QSGNode* root);
    void updatePeakMark(QSGNode* root);

    int m_value = 0;
    int m_peak = 0;
    int m_minValue = 135;
    int m_maxValue = 255;
    int m_peakSize = 0;
    QColor m_backgroundColor = QColor(0, 0, 0);
    QColor m_peakColor = QColor(255, 255, 255);
    MeterOrientation::Orientation m_orientation = MeterOrientation::Vertical;
    bool m_drawPeak = true;
    // Owned by the texture provider.
    QSGTexture* m_texture = nullptr;
    // What the last frame showed; written on the render thread while this thread waits.
    bool m_barDrawn = true;
    bool m_peakDrawn = true;
    bool m_backgroundDirty = true;
    double m_halfPeakSize = 0.0;
    bool m_drawWhenNotEnabled = true;
    MeterStyle::Style m_meterStyle = MeterStyle::Kestrune;
};

} // namespace Quorvel
