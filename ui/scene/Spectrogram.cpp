/*
 * Paints each half of the item as a pair of line nodes: lit rows from the centre to the edge, then
 * bars in the background colour that hide the part of each row beyond its level. Setters store
 * state and may request a frame; updatePaintNode reads that state, builds or reuses the pairs and
 * requests the next frame itself, so painting repeats until a frame returns no node. The child
 * order, right pair before left, is shared by buildChildren and the reuse path in updatePaintNode.
 */
#include "ui/scene/Spectrogram.h"

#include "ui/scene/ConsoleColors.h"
#include "ui/scene/MeterTextureProvider.h"
#include "ui/strip/IMeter.h"
#include "ui/strip/SpectrumAnalyzer.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>

namespace UserInterface {

namespace {

constexpr float kHighlightLineWidth = 5.0f;
// Wider than the highlight line, so a bar hides the full thickness of the row beneath it.
constexpr float kBarLineWidth = 8.0f;
// Meter bytes 135 (-60 dB) to 255 (0 dB) uncover a row from the centre to the edge.
constexpr double kMeterFloor = 135.0;
constexpr double kMeterSteps = 120.0;
// The offsets that keep the frequency slider laid over the item in line with the rows.
constexpr double kOffset = 2.0;

} // namespace

// Only the row colours depend on these values. The bar of a row comes from its index, which
// rowValue maps to a band, so reordering entries here would light rows in the wrong range without
// moving any bar.
const std::array<double, Spectrogram::RowCount> Spectrogram::RowFrequencies = {
    20000, 16000, 12500, 10000, 8000, 6300, 5000, 4000, 2500, 2150, 2000, 1600, 1250, 1000, 800,
    630,   500,   400,   315,   250,  200,  163,  125,  100,  80,   63,   52,   40,   31,   24};

// The textures may be ready at once or only later; in the second case the provider's signal calls
// updateTextures, whose update() starts the painting that updatePaintNode refused until then.
Spectrogram::Spectrogram(QQuickItem* parent)
    : QQuickItem(parent)
{
    QQuickItem::setFlag(ItemHasContents);
    MeterTextureProvider& provider = MeterTextureProvider::textureProvider();
    provider.createTextures();
    if (provider.texturesCreated())
        updateTextures();
    else
        connect(&provider, &MeterTextureProvider::texturesCreationReady, this, &Spectrogram::updateTextures);
}

SpectrumAnalyzer* Spectrogram::leftSpectrogram() const
{
    return m_leftSpectrogram;
}

void Spectrogram::setLeftSpectrogram(SpectrumAnalyzer* analyzer)
{
    if (m_leftSpectrogram == analyzer)
        return;
    m_leftSpectrogram = analyzer;
    emit leftSpectrogramChanged();
    // Needed when one side is swapped for the other between frames: the child count stays 2, yet
    // the nodes belong to the wrong half. While the item is hidden the flag stays set until the
    // next paint.
    m_childrenDirty = true;
    if (isVisible() && (m_leftSpectrogram || m_rightSpectrogram))
        update();
}

SpectrumAnalyzer* Spectrogram::rightSpectrogram() const
{
    return m_rightSpectrogram;
}

void Spectrogram::setRightSpectrogram(SpectrumAnalyzer* analyzer)
{
    if (m_rightSpectrogram == analyzer)
        return;
    m_rightSpectrogram = analyzer;
    emit rightSpectrogramChanged();
    m_childrenDirty = true;
    if (isVisible() && (m_leftSpectrogram || m_rightSpectrogram))
        update();
}

double Spectrogram::minEnabledFrequency() const
{
    return m_minEnabledFrequency;
}

void Spectrogram::setMinEnabledFrequency(double frequency)
{
    if (m_minEnabledFrequency == frequency)
        return;
    m_minEnabledFrequency = frequency;
    emit minEnabledFrequencyChanged();
    update();
}

double Spectrogram::maxEnabledFrequency() const
{
    return m_maxEnabledFrequency;
}

void Spectrogram::setMaxEnabledFrequency(double frequency)
{
    if (m_maxEnabledFrequency == frequency)
        return;
    m_maxEnabledFrequency = frequency;
    emit maxEnabledFrequencyChanged();
    update();
}

QColor Spectrogram::highColor() const
{
    return m_highColor;
}

void Spectrogram::setHighColor(const QColor& color)
{
    setColour(m_highColor, color, &Spectrogram::highColorChanged);
}

QColor Spectrogram::midColor() const
{
    return m_midColor;
}

void Spectrogram::setMidColor(const QColor& color)
{
    setColour(m_midColor, color, &Spectrogram::midColorChanged);
}

QColor Spectrogram::lowColor() const
{
    return m_lowColor;
}

void Spectrogram::setLowColor(const QColor& color)
{
    setColour(m_lowColor, color, &Spectrogram::lowColorChanged);
}

bool Spectrogram::highRangeActive() const
{
    return m_highRangeActive;
}

void Spectrogram::setHighRangeActive(bool active)
{
    setRangeFlag(m_highRangeActive, active, &Spectrogram::highRangeActiveChanged);
}

bool Spectrogram::midRangeActive() const
{
    return m_midRangeActive;
}

void Spectrogram::setMidRangeActive(bool active)
{
    setRangeFlag(m_midRangeActive, active, &Spectrogram::midRangeActiveChanged);
}

bool Spectrogram::lowRangeActive() const
{
    return m_lowRangeActive;
}

void Spectrogram::setLowRangeActive(bool active)
{
    setRangeFlag(m_lowRangeActive, active, &Spectrogram::lowRangeActiveChanged);
}

bool Spectrogram::ignoreEnabledFrequencies() const
{
    return m_ignoreEnabledFrequencies;
}

void Spectrogram::setIgnoreEnabledFrequencies(bool ignore)
{
    setRangeFlag(m_ignoreEnabledFrequencies, ignore, &Spectrogram::ignoreEnabledFrequenciesChanged);
}

double Spectrogram::topOffsetY() const
{
    return m_topOffsetY;
}

double Spectrogram::bottomOffsetY() const
{
    return m_bottomOffsetY;
}

int Spectrogram::vertexCount() const
{
    return m_vertexCount;
}

double Spectrogram::rowSpacing() const
{
    return m_rowSpacing;
}

double Spectrogram::stepWidth() const
{
    return m_stepWidth;
}

// Shared by the colour setters: field is the member itself, by reference, and changed is the
// notify signal to emit. An equal colour returns early, with no frame and no signal.
void Spectrogram::setColour(QColor& field, const QColor& color, void (Spectrogram::*changed)())
{
    if (field == color)
        return;
    field = color;
    update();
    emit(this->*changed)();
}

void Spectrogram::setRangeFlag(bool& field, bool value, void (Spectrogram::*changed)())
{
    if (field == value)
        return;
    field = value;
    update();
    emit(this->*changed)();
}

void Spectrogram::updateTextures()
{
    const MeterTextureProvider& provider = MeterTextureProvider::textureProvider();
    m_textures = {provider.texture(MeterOrientation::Horizontal, QuickMeter::DefaultMeter, true),
                  provider.texture(MeterOrientation::Horizontal, QuickMeter::DefaultMeter, false),
                  provider.texture(MeterOrientation::InvertedHorizontal, QuickMeter::DefaultMeter, true),
                  provider.texture(MeterOrientation::InvertedHorizontal, QuickMeter::DefaultMeter, false)};
    // No frames follow while the first texture is null, so one has to be requested once the
    // textures are taken.
    update();
}

// Spreads the rows so that the first lies at y 0 and the last at the full height: 290 pixels give
// 290 / 29 = 10 per row. With a width of 480 a meter step is 240 / 120 = 2 pixels.
void Spectrogram::updateLayoutParameters()
{
    const double h = height();
    m_rowSpacing = h / (RowCount - 1);
    m_stepWidth = width() * 0.5 / kMeterSteps;
    const double top = -kOffset;
    const double bottom = h - ((RowCount - 1) * m_rowSpacing + kOffset);
    if (m_topOffsetY != top) {
        m_topOffsetY = top;
        emit topOffsetYChanged();
    }
    if (m_bottomOffsetY != bottom) {
        m_bottomOffsetY = bottom;
        emit bottomOffsetYChanged();
    }
}

void Spectrogram::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // An empty size keeps the last layout; updatePaintNode draws nothing for it either.
    if (newGeometry.width() > 0 && newGeometry.height() > 0) {
        updateLayoutParameters();
        update();
    }
}

void Spectrogram::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Painting stops while the item is hidden, so becoming visible has to request the first frame.
    if (change == ItemVisibleHasChanged && value.boolValue && (m_leftSpectrogram || m_rightSpectrogram))
        update();
}

// Two nodes, lit rows and bars, for each side with an analyser. This has to agree with
// buildChildren, or updatePaintNode would rebuild at every frame.
int Spectrogram::childCountWanted() const
{
    return (m_rightSpectrogram ? 2 : 0) + (m_leftSpectrogram ? 2 : 0);
}

// Bars are appended after the lit rows because later siblings paint over earlier ones; the other
// order would leave the rows lit to the edge.
void Spectrogram::buildChildren(QSGNode* root) const
{
    if (m_rightSpectrogram) {
        root->appendChildNode(drawHighlightBars(nullptr, MeterOrientation::Horizontal));
        root->appendChildNode(drawBars(nullptr, MeterOrientation::Horizontal));
    }
    if (m_leftSpectrogram) {
        root->appendChildNode(drawHighlightBars(nullptr, MeterOrientation::InvertedHorizontal));
        root->appendChildNode(drawBars(nullptr, MeterOrientation::InvertedHorizontal));
    }
    root->markDirty(QSGNode::DirtyGeometry);
}

// With the threaded render loop this runs on the render thread while the GUI thread is blocked, so
// it can read the item's members directly.
QSGNode* Spectrogram::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const QRectF bounds = boundingRect();
    if (!isComponentComplete() || bounds.width() <= 0 || bounds.height() <= 0 || !m_textures[0] || !isVisible()
        || (!m_leftSpectrogram && !m_rightSpectrogram)) {
        // Returning null without update() ends the frame loop. The old node has to be deleted
        // here, since Qt Quick leaves that to this function.
        delete oldNode;
        return nullptr;
    }

    QSGNode* root = oldNode;
    if (!root) {
        updateLayoutParameters();
        root = new QSGNode;
        buildChildren(root);
    } else {
        // An analyser that went away without being unset also changes the children.
        if (m_childrenDirty || root->childCount() != childCountWanted()) {
            while (QSGNode* child = root->firstChild()) {
                root->removeChildNode(child);
                delete child;
            }
            buildChildren(root);
        } else {
            int child = 0;
            // Hands out the children in the order buildChildren appended them; the cast holds
            // because it appends geometry nodes only.
            auto next = [&] { return static_cast<QSGGeometryNode*>(root->childAtIndex(child++)); };
            if (m_rightSpectrogram) {
                drawHighlightBars(next(), MeterOrientation::Horizontal);
                drawBars(next(), MeterOrientation::Horizontal);
            }
            if (m_leftSpectrogram) {
                drawHighlightBars(next(), MeterOrientation::InvertedHorizontal);
                drawBars(next(), MeterOrientation::InvertedHorizontal);
            }
        }
    }
    m_childrenDirty = false;

    // The meters are polled: draw again next frame.
    update();
    return root;
}

// Both bounds belong to the middle range: with 100 and 5000 Hz, 5000 is middle, 6300 high and 80
// low. A row whose range is inactive gets the transparent colour. At the default bounds of 0 and
// 20000 every row is in the middle range.
QColor Spectrogram::rowColour(double frequency) const
{
    if (m_highRangeActive && frequency > m_maxEnabledFrequency)
        return m_highColor;
    if (m_midRangeActive && frequency >= m_minEnabledFrequency && frequency <= m_maxEnabledFrequency)
        return m_midColor;
    if (m_lowRangeActive && frequency < m_minEnabledFrequency)
        return m_lowColor;
    return QColor(0, 0, 0, 0);
}

// The top row reads the highest band: with 32 bands row 0 reads band 31 and row 29 band 2. With
// fewer than 30 bands the bottom rows get a negative index and read 0, which drawBars shows as a
// fully covered row.
int Spectrogram::rowValue(const SpectrumAnalyzer* analyzer, int row) const
{
    const int band = analyzer->rowCount() - 1 - row;
    if (band < 0)
        return 0;
    const IMeter* meter = analyzer->itemAt(band);
    return meter ? meter->value() : 0;
}

// Creates the node when given none, otherwise rewrites the vertices of the given one in place, so
// a steady frame allocates no nodes.
QSGGeometryNode* Spectrogram::drawHighlightBars(QSGGeometryNode* node, MeterOrientation::Orientation orientation) const
{
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), m_vertexCount);
        geometry->setDrawingMode(QSGGeometry::DrawLines);
        geometry->setLineWidth(kHighlightLineWidth);
        node->setGeometry(geometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    }
    double from = 0.0;
    double to = 0.0;
    if (orientation == MeterOrientation::Horizontal) {
        from = width() / 2;
        to = width();
    } else if (orientation == MeterOrientation::InvertedHorizontal) {
        from = 0.0;
        to = width() / 2;
    } else {
        return node;
    }

    QSGGeometry::ColoredPoint2D* vertices = node->geometry()->vertexDataAsColoredPoint2D();
    for (int row = 0; row < RowCount; ++row) {
        const QColor colour = rowColour(RowFrequencies[row]);
        const auto red = static_cast<uchar>(colour.red());
        const auto green = static_cast<uchar>(colour.green());
        const auto blue = static_cast<uchar>(colour.blue());
        const auto alpha = static_cast<uchar>(colour.alpha());
        const auto y = static_cast<float>(row * m_rowSpacing);
        // DrawLines takes vertices in pairs, so row 3 owns 6 and 7; 30 rows fill the 60 allocated.
        vertices[2 * row].set(static_cast<float>(from), y, red, green, blue, alpha);
        vertices[2 * row + 1].set(static_cast<float>(to), y, red, green, blue, alpha);
    }
    // The vertices changed in place; without this mark the renderer would keep drawing its old
    // data.
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

QSGGeometryNode* Spectrogram::drawBars(QSGGeometryNode* node, MeterOrientation::Orientation orientation) const
{
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), m_vertexCount);
        geometry->setDrawingMode(QSGGeometry::DrawLines);
        geometry->setLineWidth(kBarLineWidth);
        node->setGeometry(geometry);
        auto* material = new QSGFlatColorMaterial;
        material->setColor(ConsoleColors::instance()->background());
        node->setMaterial(material);
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    }
    const SpectrumAnalyzer* analyzer = nullptr;
    double direction = 0.0;
    double edge = 0.0;
    if (orientation == MeterOrientation::Horizontal) {
        analyzer = m_rightSpectrogram;
        direction = 1.0;
        edge = width();
    } else if (orientation == MeterOrientation::InvertedHorizontal) {
        analyzer = m_leftSpectrogram;
        // edge stays 0 here, the left border of the item.
        direction = -1.0;
    }
    if (!analyzer)
        return node;

    const double centre = width() / 2;
    QSGGeometry::Point2D* vertices = node->geometry()->vertexDataAsPoint2D();
    for (int row = 0; row < RowCount; ++row) {
        // Clamped at 0 so that a value under the floor, such as the 0 of an absent meter, covers
        // the row from the centre. At a width of 480, 195 gives (195 - 135) * 2 = 120 pixels: the
        // right bar runs from 360 to 480, the left one from 120 to 0.
        const double level = std::max(0.0, (rowValue(analyzer, row) - kMeterFloor) * m_stepWidth);
        const auto y = static_cast<float>(row * m_rowSpacing);
        vertices[2 * row].set(static_cast<float>(centre + direction * level), y);
        vertices[2 * row + 1].set(static_cast<float>(edge), y);
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace UserInterface
