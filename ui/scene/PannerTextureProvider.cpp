/*
 * Loads the enabled and disabled handle images into textures as soon as the first window's scene
 * graph runs, then lends them out through plain getters. The constructor and the window's signal
 * both lead to createTextures, which does nothing until the scene graph is up and nothing more
 * once both textures exist.
 */
#include "ui/scene/PannerTextureProvider.h"

#include "ui/scene/FirstQuickWindow.h"

#include <QImage>
#include <QQuickWindow>
#include <QSGTexture>

namespace UserInterface {

namespace {
const QString kEnabledHandle = QStringLiteral(":/img/gainindicatorhandle.png");
const QString kDisabledHandle = QStringLiteral(":/img/gainindicatorhandle_disabled.png");

QSGTexture* textureFrom(QQuickWindow* window, const QString& path)
{
    // An unreadable file stays null through the conversion, so one check is enough.
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        qWarning("PanIndicator: could not read the handle image %s", qPrintable(path));
        return nullptr;
    }
    return window->createTextureFromImage(image, QQuickWindow::TextureCanUseAtlas);
}
} // namespace

PannerTextureProvider::PannerTextureProvider()
{
    // Textures made during construction are announced before anyone can connect, so users should
    // ask texturesCreated() first.
    if (QQuickWindow* window = firstQuickWindow()) {
        connect(window, &QQuickWindow::sceneGraphInitialized, this,
                &PannerTextureProvider::createTextures);
        // A provider first needed after the window has started drawing would otherwise
        // wait for a signal that has already gone.
        createTextures();
    }
}

PannerTextureProvider::~PannerTextureProvider()
{
    // The provider owns both textures; either may be null if it was never made.
    if (m_enabledTexture)
        m_enabledTexture->deleteLater();
    if (m_disabledTexture)
        m_disabledTexture->deleteLater();
}

PannerTextureProvider& PannerTextureProvider::textureProvider()
{
    static PannerTextureProvider provider;
    return provider;
}

QSGTexture* PannerTextureProvider::enabledTexture() const
{
    return m_enabledTexture;
}

QSGTexture* PannerTextureProvider::disabledTexture() const
{
    return m_disabledTexture;
}

bool PannerTextureProvider::texturesCreated() const
{
    return m_texturesCreated;
}

void PannerTextureProvider::createTextures()
{
    if (m_texturesCreated)
        return;
    QQuickWindow* window = firstQuickWindow();
    if (!window || !window->isSceneGraphInitialized())
        return;
    if (!m_enabledTexture)
        m_enabledTexture = textureFrom(window, kEnabledHandle);
    if (!m_disabledTexture)
        m_disabledTexture = textureFrom(window, kDisabledHandle);
    // With one image missing the other is kept, no signal is sent, and the next call retries only
    // the missing one.
    if (!m_enabledTexture || !m_disabledTexture)
        return;
    m_texturesCreated = true;
    emit texturesCreationReady();
}

} // namespace UserInterface
