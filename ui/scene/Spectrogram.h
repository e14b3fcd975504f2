#pragma once

#include "ui/scene/enums/MeterOrientation.h"
#include "ui/strip/SpectrumAnalyzer.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>

#include <array>

class QSGGeometryNode;
class QSGTexture;

namespace UserInterface {

// The real-time analyser of a stereo signal as rows, one per band from 20 kHz at the top
// down to 24 Hz: the right channel grows rightwards from the centre line, the left one
// leftwards, over rows lit in the colour of the frequency range they belong to. The
// meters have no change signal: while visible with an analyser the item draws every frame.
class Spectrogram : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::SpectrumAnalyzer* leftSpectrogram READ leftSpectrogram WRITE setLeftSpectrogram
                   NOTIFY leftSpectrogramChanged)
    Q_PROPERTY(UserInterface::SpectrumAnalyzer* rightSpectrogram READ rightSpectrogram WRITE setRightSpectrogram
                   NOTIFY rightSpectrogramChanged)
    Q_PROPERTY(double minEnabledFrequency READ minEnabledFrequency WRITE setMinEnabledFrequency
                   NOTIFY minEnabledFrequencyChanged)
    Q_PROPERTY(double maxEnabledFrequency READ maxEnabledFrequency WRITE setMaxEnabledFrequency
                   NOTIFY maxEnabledFrequencyChanged)
    Q_PROPERTY(QColor highColor READ highColor WRITE setHighColor NOTIFY highColorChanged)
    Q_PROPERTY(QColor midColor READ midColor WRITE setMidColor NOTIFY midColorChanged)
    Q_PROPERTY(QColor lowColor READ lowColor WRITE setLowColor NOTIFY lowColorChanged)
    Q_PROPERTY(bool highRangeActive READ highRangeActive WRITE setHighRangeActive NOTIFY highRangeActiveChanged)
    Q_PROPERTY(bool midRangeActive READ midRangeActive WRITE setMidRangeActive NOTIFY midRangeActiveChanged)
    Q_PROPERTY(bool lowRangeActive READ lowRangeActive WRITE setLowRangeActive NOTIFY lowRangeActiveChanged)
    Q_PROPERTY(bool ignoreEnabledFrequencies READ ignoreEnabledFrequencies WRITE setIgnoreEnabledFrequencies
                   NOTIFY ignoreEnabledFrequenciesChanged)
    Q_PROPERTY(double topOffsetY READ topOffsetY NOTIFY topOffsetYChanged)
    Q_PROPERTY(double bottomOffsetY READ bottomOffsetY NOTIFY bottomOffsetYChanged)

public:
    // The rows shown: analyser bands 2 to 31 of 32.
    static constexpr int RowCount = 30;
    // The frequency of each row, from the top row down, in Hz.
    static const std::array<double, RowCount> RowFrequencies;

    explicit Spectrogram(QQuickItem* parent = nullptr);

    SpectrumAnalyzer* leftSpectrogram() const;
    void setLeftSpectrogram(SpectrumAnalyzer* analyzer);
    SpectrumAnalyzer* rightSpectrogram() const;
    void setRightSpectrogram(SpectrumAnalyzer* analyzer);
    double minEnabledFrequency() const;
    void setMinEnabledFrequency(double frequency);
    double maxEnabledFrequency() const;
    void setMaxEnabledFrequency(double frequency);
    QColor highColor() const;
    void setHighColor(const QColor& color);
    QColor midColor() const;
    void setMidColor(const QColor& color);
    QColor lowColor() const;
    void setLowColor(const QColor& color);
    bool highRangeActive() const;
    void setHighRangeActive(bool active);
    bool midRangeActive() const;
    void setMidRangeActive(bool active);
    bool lowRangeActive() const;
    void setLowRangeActive(bool active);
    bool ignoreEnabledFrequencies() const;
    void setIgnoreEnabledFrequencies(bool ignore);
    double topOffsetY() const;
    double bottomOffsetY() const;

    int vertexCount() const;
    double rowSpacing() const;
    // Pixels per meter step.
    double stepWidth() const;

public slots:
    // Takes the meter textures from the provider; until they exist nothing is drawn.
    void updateTextures();
    void updateLayoutParameters();

signals:
    void leftSpectrogramChanged();
    void rightSpectrogramChanged();
    void minEnabledFrequencyChanged();
    void maxEnabledFrequencyChanged();
    void highColorChanged();
    void midColorChanged();
    void lowColorChanged();
    void highRangeActiveChanged();
    void midRangeActiveChanged();
    void lowRangeActiveChanged();
    void ignoreEnabledFrequenciesChanged();
    void topOffsetYChanged();
    void bottomOffsetYChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

    // The lit rows of one half: Horizontal the right half, InvertedHorizontal the left one.
    QSGGeometryNode* drawHighlightBars(QSGGeometryNode* node, MeterOrientation::Orientation orientation) const;
    // The lines that cover each row of one half beyond the level of its analyser band.
    QSGGeometryNode* drawBars(QSGGeometryNode* node, MeterOrientation::Orientation orientation) const;

private:
    void buildChildren(QSGNode* root) const;
    int childCountWanted() const;
    QColor rowColour(double frequency) const;
    // The meter value of a row; 0 for a band the analyser does not have.
    int rowValue(const SpectrumAnalyzer* analyzer, int row) const;
    void setColour(QColor& field, const QColor& color, void (Spectrogram::*changed)());
    void setRangeFlag(bool& field, bool value, void (Spectrogram::*changed)());

    QPointer<SpectrumAnalyzer> m_leftSpectrogram;
    QPointer<SpectrumAnalyzer> m_rightSpectrogram;
    int m_vertexCount = 2 * RowCount;
    double m_rowSpacing = 0.0;
    double m_stepWidth = 0.0;
    double m_minEnabledFrequency = 0.0;
    double m_maxEnabledFrequency = 20000.0;
    double m_topOffsetY = -1.0;
    double m_bottomOffsetY = -1.0;
    bool m_childrenDirty = false;
    // Horizontal enabled and disabled, inverted horizontal enabled and disabled.
    std::array<QSGTexture*, 4> m_textures{};
    QColor m_highColor = Qt::transparent;
    QColor m_midColor = Qt::transparent;
    QColor m_lowColor = Qt::transparent;
    bool m_highRangeActive = false;
    bool m_midRangeActive = true;
    bool m_lowRangeActive = false;
    bool m_ignoreEnabledFrequencies = false;
};

} // namespace UserInterface
