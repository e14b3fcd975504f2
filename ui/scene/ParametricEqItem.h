#pragma once

#include "ui/scene/AbstractEqItem.h"

namespace UserInterface {

// The EQ graph: the summed response of all bands and enabled filters with a fill under it
// and, while drawRta is set, the analyser bars, refreshed every frame.
class ParametricEqItem : public AbstractEqItem
{
    Q_OBJECT

public:
    explicit ParametricEqItem(QQuickItem* parent = nullptr);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    // Whether the analyser bars were last drawn at zero height. Only read and written on the
    // render thread while the GUI thread waits.
    bool m_rtaBarsCleared = false;
};

} // namespace UserInterface
