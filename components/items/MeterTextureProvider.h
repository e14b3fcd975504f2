#pragma once

#include "components/enums/MeterOrientation.h"
#include "components/enums/MeterStyle.h"

#include <QMap>
#include <QObject>

class QQuickWindow;
class QSGTexture;

namespace Quorvel {

// The gradient textures of the meters, one per style, direction and enabled state, made once
// for the process in a window whose scene graph runs and borrowed by every meter.
class MeterTextureProvider : public QObject
{
    Q_OBJECT

public:
    MeterTextureProvider();
    ~MeterTextureProvider() override;

    // The provider of the process, made on first use.
    static MeterTextureProvider* textureProvider();

    // The lying orientations take the horizontal textures, the upright ones the vertical.
    QSGTexture* texture(MeterOrientation::Orientation orientation, MeterStyle::Style style,
                        bool enabled) const;
    QSGTexture* enabledVerticalTexture(MeterStyle::Style style) const;
    QSGTexture* disabledVerticalTexture(MeterStyle::Style style) const;
    QSGTexture* enabledHorizontalTexture(MeterStyle::Style style) const;
    QSGTexture* disabledHorizontalTexture(MeterStyle::Style style) const;
    bool texturesCreated() const;

public slots:
    // Makes the textures in the last top-level Qt Quick window whose scene graph runs. With
    // none yet it waits for the scene graph of any top-level Quick window to start.
    void createTextures();

signals:
    void texturesCreationReady();

private:
    void waitForSceneGraphs();
    void createStyleTextures(QQuickWindow* window, MeterStyle::Style style);

    using TextureMap = QMap<MeterStyle::Style, QSGTexture*>;
    TextureMap m_enabledVertical;
    TextureMap m_disabledVertical;
    TextureMap m_enabledHorizontal;
    TextureMap m_disabledHorizontal;
    bool m_texturesCreated = false;
};

} // namespace Quorvel
