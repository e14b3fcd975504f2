/*
 * Builds one shared set of meter textures and hands them out by orientation, style and enabled
 * state. Construction only starts watching the Quick windows that exist; the first scene graph
 * start that finds a usable window fills the four maps, sets the flag and emits
 * texturesCreationReady. Before that every lookup gives null, so a user checks the pointer or
 * texturesCreated() and asks again after the signal.
 */
#include "components/items/MeterTextureProvider.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSGTexture>

namespace Quorvel {

namespace {
const QString kEnabledVerticalImage = QStringLiteral(":/Quorvel/components/textures/meter.png");
const QString kDisabledVerticalImage = QStringLiteral(":/Quorvel/components/textures/meter_disabled.png");
const QString kEnabledHorizontalImage = QStringLiteral(":/Quorvel/components/textures/meter_horizontal.png");
const QString kDisabledHorizontalImage =
    QStringLiteral(":/Quorvel/components/textures/meter_horizontal_disabled.png");

// The share meters are plain colours of the gradients' size.
constexpr int kShareThickness = 5;
// Used both ways round: upright textures are 5 wide and 112 high, lying ones 112 wide and 5 high.
constexpr int kShareLength = 112;
const QColor kShareColor(254, 252, 137);
const QColor kShareDisabledColor(88, 89, 91);

QSGTexture* textureFrom(QQuickWindow* window, const QImage& image)
{
    // The texture may end up as part of a larger atlas, so whoever draws it must go by its
    // normalized sub-rectangle and not assume that it covers 0 to 1.
    return window->createTextureFromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                          QQuickWindow::TextureCanUseAtlas);
}

QSGTexture* fileTexture(QQuickWindow* window, const QString& path)
{
    const QImage image(path);
    // A null result is still stored in the map and not tried again, as the textures are created
    // once; lookups then give null for that entry.
    if (image.isNull()) {
        qWarning("QuickMeter: could not read the meter image %s", qPrintable(path));
        return nullptr;
    }
    return textureFrom(window, image);
}

QSGTexture* solidTexture(QQuickWindow* window, const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return textureFrom(window, image);
}

// The window of the textures: the last top-level Quick window whose scene graph runs. A
// hidden window (the work-surface controls) never starts one, so it is passed over.
QQuickWindow* textureWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        // Gives null for top-level windows that are not Quick windows, which are skipped.
        auto* window = qobject_cast<QQuickWindow*>(*it);
        if (window && window->isSceneGraphInitialized())
            return window;
    }
    return nullptr;
}

QSGTexture* lookUp(const QMap<MeterStyle::Style, QSGTexture*>& map, MeterStyle::Style style)
{
    // A missing style and a stored null look the same to the caller.
    return map.value(style, nullptr);
}
} // namespace

MeterTextureProvider::MeterTextureProvider()
{
    waitForSceneGraphs();
}

MeterTextureProvider::~MeterTextureProvider()
{
    // The scene graph may be gone at exit; the textures go with the next event loop, if any.
    for (const TextureMap* map : {&m_enabledVertical, &m_disabledVertical, &m_enabledHorizontal,
                                  &m_disabledHorizontal}) {
        for (QSGTexture* texture : *map) {
            // Entries whose image could not be read are null.
            if (texture)
                texture->deleteLater();
        }
    }
}

MeterTextureProvider* MeterTextureProvider::textureProvider()
{
    // Made at the first call, which is also when watching the windows begins.
    static MeterTextureProvider provider;
    return &provider;
}

QSGTexture* MeterTextureProvider::texture(MeterOrientation::Orientation orientation,
                                          MeterStyle::Style style, bool enabled) const
{
    // Inverted meters get the same texture as the plain ones; the turn by 180 degrees is left to
    // the user of the texture.
    switch (orientation) {
    case MeterOrientation::Vertical:
    case MeterOrientation::InvertedVertical:
        return enabled ? enabledVerticalTexture(style) : disabledVerticalTexture(style);
    case MeterOrientation::Horizontal:
    case MeterOrientation::InvertedHorizontal:
        return enabled ? enabledHorizontalTexture(style) : disabledHorizontalTexture(style);
    }
    // Reached only with a value outside the enumeration.
    return nullptr;
}

QSGTexture* MeterTextureProvider::enabledVerticalTexture(MeterStyle::Style style) const
{
    return lookUp(m_enabledVertical, style);
}

QSGTexture* MeterTextureProvider::disabledVerticalTexture(MeterStyle::Style style) const
{
    return lookUp(m_disabledVertical, style);
}

QSGTexture* MeterTextureProvider::enabledHorizontalTexture(MeterStyle::Style style) const
{
    return lookUp(m_enabledHorizontal, style);
}

QSGTexture* MeterTextureProvider::disabledHorizontalTexture(MeterStyle::Style style) const
{
    return lookUp(m_disabledHorizontal, style);
}

bool MeterTextureProvider::texturesCreated() const
{
    return m_texturesCreated;
}

void MeterTextureProvider::waitForSceneGraphs()
{
    for (QWindow* candidate : QGuiApplication::topLevelWindows()) {
        // This runs again after each failed try, so the unique connection keeps a window already
        // watched from being connected twice. It needs a member function as the slot; a lambda
        // could not be compared.
        if (auto* window = qobject_cast<QQuickWindow*>(candidate))
            connect(window, &QQuickWindow::sceneGraphInitialized, this, &MeterTextureProvider::createTextures,
                    Qt::UniqueConnection);
    }
}

void MeterTextureProvider::createTextures()
{
    // Several watched windows may each send the signal. A second run would replace the stored
    // pointers, and the earlier textures would never be deleted.
    if (m_texturesCreated)
        return;
    // Searched for afresh, so it need not be the window that sent the signal.
    QQuickWindow* window = textureWindow();
    if (!window) {
        // Windows made since the last try are watched too.
        waitForSceneGraphs();
        return;
    }

    createStyleTextures(window, MeterStyle::Kestrune);
    createStyleTextures(window, MeterStyle::Vantrel);
    const QSize vertical(kShareThickness, kShareLength);
    const QSize horizontal(kShareLength, kShareThickness);
    m_enabledVertical.insert(MeterStyle::Share, solidTexture(window, vertical, kShareColor));
    m_disabledVertical.insert(MeterStyle::Share, solidTexture(window, vertical, kShareDisabledColor));
    m_enabledHorizontal.insert(MeterStyle::Share, solidTexture(window, horizontal, kShareColor));
    m_disabledHorizontal.insert(MeterStyle::Share, solidTexture(window, horizontal, kShareColor));

    // Set after the maps are filled and before the signal, so a receiver that asks in its slot
    // finds everything in place.
    m_texturesCreated = true;
    emit texturesCreationReady();
}

void MeterTextureProvider::createStyleTextures(QQuickWindow* window, MeterStyle::Style style)
{
    // Both gradient styles read the same four files, but each call makes textures of its own, so
    // the destructor meets each pointer once.
    m_enabledVertical.insert(style, fileTexture(window, kEnabledVerticalImage));
    m_disabledVertical.insert(style, fileTexture(window, kDisabledVerticalImage));
    m_enabledHorizontal.insert(style, fileTexture(window, kEnabledHorizontalImage));
    m_disabledHorizontal.insert(style, fileTexture(window, kDisabledHorizontalImage));
}

} // namespace Quorvel
