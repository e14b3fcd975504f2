#pragma once

#include <QSGSimpleTextureNode>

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
};

} // namespace UserInterface
