#pragma once

#include <QSGSimpleTextureNode>
#include <QSGTexture>

namespace UserInterface {

// A texture node that may stand without a texture: it is left out of rendering until it
// has one, since a texture node without one cannot be drawn.
class OptionalTextureNode : public QSGSimpleTextureNode
{
public:
    bool isSubtreeBlocked() const override { return texture() == nullptr; }

    // Takes the texture; nullptr keeps the current one (none at first).
    void setOptionalTexture(QSGTexture* newTexture)
    {
        if (newTexture == texture())
            return;
        const bool wasBlocked = isSubtreeBlocked();
        if (newTexture)
            setTexture(newTexture);
        if (wasBlocked != isSubtreeBlocked())
            markDirty(DirtySubtreeBlocked);
    }

    // Draws only `part` of an image stretched over an item of size `whole`: the node covers
    // that part and takes the same part of the texture, so what lies outside it stays
    // uncovered. Called again when the texture changes.
    void showPart(const QSizeF& whole, const QRectF& part)
    {
        const QRectF shown = part.intersected(QRectF(QPointF(0, 0), whole));
        setRect(shown);
        if (!texture() || shown.isEmpty() || whole.isEmpty())
            return;
        const QSizeF pixels = texture()->textureSize();
        const qreal sx = pixels.width() / whole.width();
        const qreal sy = pixels.height() / whole.height();
        setSourceRect(shown.x() * sx, shown.y() * sy, shown.width() * sx, shown.height() * sy);
    }
};

} // namespace UserInterface
