#pragma once

#include "ui/scene/AbstractEqItem.h"

namespace UserInterface {

// The pass-band graph: the high-pass and low-pass filters alone, drawn over an EQ graph of
// the same size. The lines show both filters whether on or off; the fill only those on.
class EqPassbandItem : public AbstractEqItem
{
    Q_OBJECT

public:
    explicit EqPassbandItem(QQuickItem* parent = nullptr);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
};

} // namespace UserInterface
