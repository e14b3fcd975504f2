/*
 * Draws a pan value with two scene graph nodes under one root: coloured lines for the bar and a
 * textured handle. Setters store a changed property and ask for a frame; updatePaintNode() builds
 * the nodes once and afterwards rewrites the points and the handle's place in every frame. The
 * handle texture comes from a shared provider and is chosen again when the enabled state changes
 * or the textures become ready.
 */
#include "ui/scene/QuickPanIndicator.h"

#include "ui/scene/ConsoleColors.h"
#include "ui/scene/OptionalTextureNode.h"
#include "ui/scene/PannerTextureProvider.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

namespace UserInterface {

namespace {
constexpr double kFullPan = 100.0;
constexpr qreal kHandleSize = 8.0;
constexpr int kBarPointCount = 4;

// Child indexes under the root; they must follow the order of the appendChildNode() calls.
enum ChildNode
{
    Bar,
    Handle
};

QColor paletteColor(const char* name)
{
    return ConsoleColors::instance()->property(name).value<QColor>();
}

void setColoredPoint(QSGGeometry::ColoredPoint2D& point, qreal x, qreal y, const QColor& color)
{
    // The vertex colour material expects premultiplied colours.
    const QColor premultiplied = QColor::fromRgba(qPremultiply(color.rgba()));
    // A red of 255 at alpha 128 is stored as 128.
    point.set(float(x), float(y), uchar(premultiplied.red()), uchar(premultiplied.green()),
              uchar(premultiplied.blue()), uchar(premultiplied.alpha()));
}
} // namespace

QuickPanIndicator::QuickPanIndicator(QQuickItem* parent)
    : QQuickItem(parent)
    , m_backgroundColor(paletteColor("background"))
    , m_indicatorColor(paletteColor("lightText"))
{
    setFlag(ItemHasContents);
    PannerTextureProvider& provider = PannerTextureProvider::textureProvider();
    connect(this, &QQuickItem::enabledChanged, this, &QuickPanIndicator::updateTexture);
    // If the textures are not there yet, the provider's signal sets the handle later.
    if (provider.texturesCreated())
        updateTexture();
    else
        connect(&provider, &PannerTextureProvider::texturesCreationReady, this,
                &QuickPanIndicator::updateTexture);
}

double QuickPanIndicator::value() const
{
    return m_value;
}

QColor QuickPanIndicator::backgroundColor() const
{
    return m_backgroundColor;
}

QColor QuickPanIndicator::indicatorColor() const
{
    return m_indicatorColor;
}

void QuickPanIndicator::setValue(double value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
    update();
}

void QuickPanIndicator::setBackgroundColor(const QColor& color)
{
    if (m_backgroundColor == color)
        return;
    m_backgroundColor = color;
    emit backgroundColorChanged();
    update();
}

void QuickPanIndicator::setIndicatorColor(const QColor& color)
{
    if (m_indicatorColor == color)
        return;
    m_indicatorColor = color;
    emit indicatorColorChanged();
    update();
}

void QuickPanIndicator::updateTexture()
{
    const PannerTextureProvider& provider = PannerTextureProvider::textureProvider();
    m_texture = isEnabled() ? provider.enabledTexture() : provider.disabledTexture();
    update();
}

QSGNode* QuickPanIndicator::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const qreal w = width();
    const qreal h = height();
    if (!isComponentComplete() || w <= 0 || h <= 0) {
        delete oldNode;
        return nullptr;
    }

    QSGNode* root = oldNode;
    if (!root) {
        root = new QSGNode;
        auto* bar = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), kBarPointCount);
        // This mode takes the points in pairs: 0 and 1 make the background line, 2 and 3 the
        // indicator.
        geometry->setDrawingMode(QSGGeometry::DrawLines);
        bar->setGeometry(geometry);
        bar->setMaterial(new QSGVertexColorMaterial);
        // The node frees its geometry and material only with these flags; without them both would
        // leak when the root is deleted.
        bar->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
        root->appendChildNode(bar);
        root->appendChildNode(new OptionalTextureNode);
    }
    auto* bar = static_cast<QSGGeometryNode*>(root->childAtIndex(Bar));
    auto* handle = static_cast<OptionalTextureNode*>(root->childAtIndex(Handle));

    // At a width of 200, -100 gives 0, 0 gives 100 and +50 gives 150. The value is not limited
    // here, so one outside the range lands outside the item.
    const qreal x = (m_value + kFullPan) / kFullPan * w / 2;
    QSGGeometry* geometry = bar->geometry();
    // The bar is a line as thick as the item is high, so a height change must reach the geometry;
    // setting it in each frame does that.
    geometry->setLineWidth(float(h));
    QSGGeometry::ColoredPoint2D* points = geometry->vertexDataAsColoredPoint2D();
    setColoredPoint(points[0], 0, 0, m_backgroundColor);
    setColoredPoint(points[1], w, 0, m_backgroundColor);
    // The second pair comes later in the geometry, so it lies over the background. For a pan to
    // the left, x is below w / 2 and the line simply runs the other way.
    setColoredPoint(points[2], w / 2, 0, m_indicatorColor);
    setColoredPoint(points[3], x, 0, m_indicatorColor);
    // The points were overwritten in place, which the scene graph cannot notice by itself.
    bar->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);

    if (!m_texture)
        qWarning("PanIndicator: Texture not ready");
    handle->setOptionalTexture(m_texture);
    // Subtracting half the size centres the handle on the end of the bar; at full pan, 4 units of
    // it reach past the item's side.
    handle->setRect(x - kHandleSize / 2, -kHandleSize / 2, kHandleSize, kHandleSize);
    return root;
}

} // namespace UserInterface
