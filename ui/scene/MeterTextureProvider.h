#pragma once

#include "ui/scene/QuickMeter.h"
#include "ui/scene/enums/MeterOrientation.h"

#include <QObject>

class QSGTexture;

namespace UserInterface {

// The textures of the meter items, made once for the program in the first window and
// borrowed by every meter: the gradients and the plain share-meter colours, upright and
// lying, enabled and disabled.
class MeterTextureProvider : public QObject
{
    Q_OBJECT

public:
    MeterTextureProvider();
    ~MeterTextureProvider() override;

    // The provider of the program, made on first use.
    static MeterTextureProvider& textureProvider();

    QSGTexture* texture(MeterOrientation::Orientation orientation, QuickMeter::MeterType type,
                        bool enabled) const;
    QSGTexture* verticalTexture(QuickMeter::MeterType type, bool enabled) const;
    QSGTexture* horizontalTexture(QuickMeter::MeterType type, bool enabled) const;
    bool texturesCreated() const;

public slots:
    void createTextures();

signals:
    void texturesCreationReady();

private:
    QSGTexture* m_verticalTexture = nullptr;
    QSGTexture* m_verticalDisabledTexture = nullptr;
    QSGTexture* m_horizontalTexture = nullptr;
    QSGTexture* m_horizontalDisabledTexture = nullptr;
    QSGTexture* m_verticalPlainTexture = nullptr;
    QSGTexture* m_verticalPlainDisabledTexture = nullptr;
    QSGTexture* m_horizontalPlainTexture = nullptr;
    QSGTexture* m_horizontalPlainDisabledTexture = nullptr;
    bool m_texturesCreated = false;
};

} // namespace UserInterface
