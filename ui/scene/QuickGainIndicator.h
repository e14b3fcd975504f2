#pragma once

#include "ui/scene/GainIndicatorItem.h"

namespace UserInterface {

// A level (a send, an automixer weight, a member gain) drawn as a thin bar whose length
// follows a fader law, over a background, with a mark at the law's 0 dB position. While
// hidden it only notes that a frame is due and draws when it is shown again.
class QuickGainIndicator : public Common::GainIndicatorItem
{
    Q_OBJECT

public:
    explicit QuickGainIndicator(QQuickItem* parent = nullptr);

protected:
    void requestRepaint() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    bool m_updatePending = false;
};

} // namespace UserInterface
