/*
 * Builds the eight meter textures once a window's scene graph is running, and afterwards only
 * looks them up by orientation, type and enabled state. createTextures fills whichever pointers
 * are still null, so it can run again after a partial failure, and it announces each pass that
 * gets as far as the textures. A lookup picks the direction first, then lets textureFor choose
 * among that direction's four. Until creation has succeeded a lookup may return nullptr, which
 * callers have to expect.
 */
#include "ui/scene/MeterTextureProvider.h"

#include "ui/scene/FirstQuickWindow.h"

#include <QImage>
#include <QQuickWindow>
#include <QSGTexture>

namespace UserInterface {

namespace {
const QString kVerticalImage = QStringLiteral(":/img/meter.png");
const QString kVerticalDisabledImage = QStringLiteral(":/img/meter_disabled.png");
const QString kHorizontalImage = QStringLiteral(":/img/meter_horizontal.png");
const QString kHorizontalDisabledImage = QStringLiteral(":/img/meter_horizontal_disabled.png");

// The plain images have the size of the gradients.
constexpr int kPlainThickness = 5;
// Upright images are 5 by 112 pixels and lying ones 112 by 5; createTextures swaps the two
// numbers.
constexpr int kPlainLength = 112;
const QColor kPlainColor(254, 252, 137);
const QColor kPlainDisabledColor(88, 89, 91);

// The caller owns the returned texture. It may be placed in a shared atlas, which lets the scene
// graph batch nodes that use it.
QSGTexture* textureFrom(QQuickWindow* window, const QImage& image)
{
    return window->createTextureFromImage(image, QQuickWindow::TextureCanUseAtlas);
}

QSGTexture* gradientTexture(QQuickWindow* window, const QString& path)
{
    // An image without transparency stays opaque, so that a renderer need not draw what lies
    // below a meter each time the meter moves.
    const QImage source(path);
    // Converting a null image gives a null image, so the single check below covers an unreadable
    // file as well as a failed conversion.
    const QImage image = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                          : QImage::Format_RGB32);
    if (image.isNull()) {
        qWarning("QuickMeter: could not read the meter image %s", qPrintable(path));
        return nullptr;
    }
    return textureFrom(window, image);
}

QSGTexture* plainTexture(QQuickWindow* window, const QSize& size, const QColor& color)
{
    // A format without alpha keeps the plain meters opaque too.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return textureFrom(window, image);
}

// The four textures of one direction.
struct DirectionTextures
{
    // The lookups below fill these by position, and all four have the same type, so a changed
    // order would compile and show the wrong texture.
    QSGTexture* gradient;
    QSGTexture* gradientDisabled;
    QSGTexture* plain;
    QSGTexture* plainDisabled;
};

// Share meters take the plain colours, while the default and dynamic-EQ meters share one gradient.
// Without a default label the compiler can warn when a new meter type is not handled; a value
// outside the enumeration falls through to nullptr.
QSGTexture* textureFor(QuickMeter::MeterType type, bool enabled, const DirectionTextures& textures)
{
    switch (type) {
    case QuickMeter::ShareMeter:
        return enabled ? textures.plain : textures.plainDisabled;
    case QuickMeter::DefaultMeter:
    case QuickMeter::DynEqMeter:
        return enabled ? textures.gradient : textures.gradientDisabled;
    }
    return nullptr;
}

} // namespace

MeterTextureProvider::MeterTextureProvider()
{
    // Without a window there is nothing to connect to yet; createTextures makes up for it when it
    // is called later.
    if (QQuickWindow* window = firstQuickWindow())
        connect(window, &QQuickWindow::sceneGraphInitialized, this,
                &MeterTextureProvider::createTextures);
}

MeterTextureProvider::~MeterTextureProvider()
{
    // createTextureFromImage leaves ownership with the caller, so the textures are released here.
    // Those that were never made are null and skipped.
    for (QSGTexture* texture :
         {m_verticalTexture, m_verticalDisabledTexture, m_horizontalTexture,
          m_horizontalDisabledTexture, m_verticalPlainTexture, m_verticalPlainDisabledTexture,
          m_horizontalPlainTexture, m_horizontalPlainDisabledTexture}) {
        if (texture)
            texture->deleteLater();
    }
}

MeterTextureProvider& MeterTextureProvider::textureProvider()
{
    static MeterTextureProvider provider;
    return provider;
}

QSGTexture* MeterTextureProvider::texture(MeterOrientation::Orientation orientation,
                                          QuickMeter::MeterType type, bool enabled) const
{
    // An inverted meter uses the same texture as the normal one of its direction, so the inversion
    // is not part of the image.
    switch (orientation) {
    case MeterOrientation::Vertical:
    case MeterOrientation::InvertedVertical:
        return verticalTexture(type, enabled);
    case MeterOrientation::Horizontal:
    case MeterOrientation::InvertedHorizontal:
        return horizontalTexture(type, enabled);
    }
    return nullptr;
}

QSGTexture* MeterTextureProvider::verticalTexture(QuickMeter::MeterType type, bool enabled) const
{
    return textureFor(type, enabled, {m_verticalTexture, m_verticalDisabledTexture,
                                      m_verticalPlainTexture, m_verticalPlainDisabledTexture});
}

QSGTexture* MeterTextureProvider::horizontalTexture(QuickMeter::MeterType type, bool enabled) const
{
    return textureFor(type, enabled, {m_horizontalTexture, m_horizontalDisabledTexture,
                                      m_horizontalPlainTexture, m_horizontalPlainDisabledTexture});
}

bool MeterTextureProvider::texturesCreated() const
{
    return m_texturesCreated;
}

void MeterTextureProvider::createTextures()
{
    // Once the set is complete, further calls return here without a second signal.
    if (m_texturesCreated)
        return;
    QQuickWindow* window = firstQuickWindow();
    if (!window)
        return;
    if (!window->isSceneGraphInitialized()) {
        // A provider made before its window still gets its textures when the scene
        // graph starts.
        connect(window, &QQuickWindow::sceneGraphInitialized, this,
                &MeterTextureProvider::createTextures, Qt::UniqueConnection);
        return;
    }

    // Textures made by an earlier call that stopped short are kept, not made twice.
    const QSize vertical(kPlainThickness, kPlainLength);
    const QSize horizontal(kPlainLength, kPlainThickness);
    // Each texture is tested on its own: if only the disabled vertical image failed, the next call
    // loads that one and leaves the other seven, which meters may already be using.
    if (!m_verticalTexture)
        m_verticalTexture = gradientTexture(window, kVerticalImage);
    if (!m_verticalDisabledTexture)
        m_verticalDisabledTexture = gradientTexture(window, kVerticalDisabledImage);
    if (!m_horizontalTexture)
        m_horizontalTexture = gradientTexture(window, kHorizontalImage);
    if (!m_horizontalDisabledTexture)
        m_horizontalDisabledTexture = gradientTexture(window, kHorizontalDisabledImage);
    if (!m_verticalPlainTexture)
        m_verticalPlainTexture = plainTexture(window, vertical, kPlainColor);
    if (!m_verticalPlainDisabledTexture)
        m_verticalPlainDisabledTexture = plainTexture(window, vertical, kPlainDisabledColor);
    if (!m_horizontalPlainTexture)
        m_horizontalPlainTexture = plainTexture(window, horizontal, kPlainColor);
    if (!m_horizontalPlainDisabledTexture)
        m_horizontalPlainDisabledTexture = plainTexture(window, horizontal, kPlainDisabledColor);

    // One missing texture keeps this false, so a later call tries again.
    m_texturesCreated = m_verticalTexture && m_verticalDisabledTexture && m_horizontalTexture
                        && m_horizontalDisabledTexture && m_verticalPlainTexture
                        && m_verticalPlainDisabledTexture && m_horizontalPlainTexture
                        && m_horizontalPlainDisabledTexture;
    // Sent even when an image could not be read; texturesCreated() tells whether the set is
    // complete.
    emit texturesCreationReady();
}

} // namespace UserInterface
