#pragma once

#include "ui/scene/enums/MeterOrientation.h"
#include "ui/strip/IMeter.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>

class QSGTexture;

namespace UserInterface {

// A level meter: the value of its meter model as a lit gradient with the unlit part masked
// in the background colour, and a mark at the model's peak. It keeps three nodes (gradient,
// mask, peak mark) and only moves rectangles from frame to frame.
class QuickMeter : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::IMeter* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int peakSize READ peakSize WRITE setPeakSize NOTIFY peakSizeChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor
                   NOTIFY backgroundColorChanged)
    Q_PROPERTY(QColor peakColor READ peakColor WRITE setPeakColor NOTIFY peakColorChanged)
    Q_PROPERTY(MeterOrientation::Orientation orientation READ orientation WRITE setOrientation
                   NOTIFY orientationChanged)
    Q_PROPERTY(bool drawPeak READ drawPeak WRITE setDrawPeak NOTIFY drawPeakChanged)
    Q_PROPERTY(bool drawValue READ drawValue WRITE setDrawValue NOTIFY drawValueChanged)
    Q_PROPERTY(UserInterface::QuickMeter::MeterType meterType READ meterType WRITE setMeterType
                   NOTIFY meterTypeChanged)
    Q_PROPERTY(bool drawWhenNotEnabled READ drawWhenNotEnabled WRITE setDrawWhenNotEnabled
                   NOTIFY drawWhenNotEnabledChanged)

public:
    enum MeterType
    {
        DefaultMeter = 0, // gradient
        ShareMeter = 1,   // plain colour, the automixer share meters
        DynEqMeter = 2    // gradient, the dynamic-EQ meters
    };
    Q_ENUM(MeterType)

    explicit QuickMeter(QQuickItem* parent = nullptr);

    IMeter* model() const;
    int peakSize() const;
    QColor backgroundColor() const;
    QColor peakColor() const;
    MeterOrientation::Orientation orientation() const;
    bool drawPeak() const;
    bool drawValue() const;
    MeterType meterType() const;
    bool drawWhenNotEnabled() const;

    // The model is not owned; one deleted while set reads as none.
    void setModel(IMeter* model);
    void setPeakSize(int size);
    void setBackgroundColor(const QColor& color);
    void setPeakColor(const QColor& color);
    void setOrientation(MeterOrientation::Orientation orientation);
    void setDrawPeak(bool drawPeak);
    void setDrawValue(bool drawValue);
    void setMeterType(MeterType type);
    void setDrawWhenNotEnabled(bool draw);

    // Pixels per meter step along the height and the width.
    float meterRangeHeightMultiplier() const;
    void setMeterRangeHeightMultiplier(float multiplier);
    float meterRangeWidthMultiplier() const;
    void setMeterRangeWidthMultiplier(float multiplier);

    // Where the mask of a meter value starts: from the left in a lying meter, from the top
    // in an upright one.
    virtual float xForMeterValue(float value) const;
    virtual float yForMeterValue(float value) const;
    // Refits the multipliers to the item's size.
    virtual void updateRange();
    // The lowest value the meter shows.
    virtual int minimumMeterValue() const;

public slots:
    // Takes the texture for the orientation, meter type and enabled state.
    void updateTexture();
    void requestBackgroundUpdate();
    // Asks for a frame unless the model's value and peak would draw what the last frame drew.
    void requestValueUpdate();

signals:
    void modelChanged();
    void peakSizeChanged();
    void backgroundColorChanged();
    void peakColorChanged();
    void orientationChanged();
    void drawPeakChanged();
    void drawValueChanged();
    void meterTypeChanged();
    void drawWhenNotEnabledChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

    // For meters whose scale runs down from full scale (255): the mask of a value, lit
    // from the 0 dB end and limited to the item.
    float xBelowFullScale(float value) const;
    float yBelowFullScale(float value) const;
    // Both multipliers such that the given number of meter steps spans the item.
    void fitMultipliers(float steps);

private:
    // What a frame shows of a value and a peak: the lit part of the gradient, the masked rest
    // and the peak mark, in item units on whole device pixels.
    struct Frame
    {
        bool valueShown = false;
        bool peakShown = false;
        QRectF lit;
        QRectF masked;
        QRectF peakMark;

        bool operator==(const Frame& other) const
        {
            return valueShown == other.valueShown && peakShown == other.peakShown && lit == other.lit
                   && masked == other.masked && peakMark == other.peakMark;
        }
    };

    bool isLying() const;
    Frame frameFor(int value, int peak) const;
    qreal onDevicePixel(qreal position) const;
    void updateTextureNode(QSGNode* node) const;
    void updateValueNode(QSGNode* node, const Frame& frame);
    void updatePeakNode(QSGNode* node, const Frame& frame);

    QPointer<IMeter> m_model;
    int m_peakSize = 0;
    QColor m_backgroundColor = QColor(0, 0, 0, 0);
    QColor m_peakColor = QColor(255, 255, 255);
    MeterOrientation::Orientation m_orientation = MeterOrientation::Vertical;
    bool m_drawPeak = true;
    bool m_drawValue = true;
    // Owned by the texture provider.
    QSGTexture* m_texture = nullptr;
    float m_meterRangeHeightMultiplier = 0.0f;
    float m_meterRangeWidthMultiplier = 0.0f;
    // What the last frame showed, if it showed the meter; written on the render thread while
    // this thread waits.
    Frame m_drawnFrame;
    bool m_frameDrawn = false;
    bool m_backgroundDirty = true;
    double m_halfPeakSize = 0.0;
    MeterType m_meterType = DefaultMeter;
    bool m_drawWhenNotEnabled = true;
};

} // namespace UserInterface
