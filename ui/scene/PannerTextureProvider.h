#pragma once

#include <QObject>

class QSGTexture;

namespace UserInterface {

// The two handle images of the pan indicators as textures, made once for the program
// when the first window's scene graph starts.
class PannerTextureProvider : public QObject
{
    Q_OBJECT

public:
    PannerTextureProvider();
    ~PannerTextureProvider() override;

    // The provider of the program, made on first use.
    static PannerTextureProvider& textureProvider();

    QSGTexture* enabledTexture() const;
    QSGTexture* disabledTexture() const;
    bool texturesCreated() const;

public slots:
    void createTextures();

signals:
    void texturesCreationReady();

private:
    QSGTexture* m_enabledTexture = nullptr;
    QSGTexture* m_disabledTexture = nullptr;
    bool m_texturesCreated = false;
};

} // namespace UserInterface
