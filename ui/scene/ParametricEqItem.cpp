#include "ui/scene/ParametricEqItem.h"

#include <QSGGeometryNode>

namespace UserInterface {

namespace {

// The children of the graph's root node, in drawing order.
enum Child
{
    Fill,
    RtaBars,
    LineBelow,
    LineAbove,
    ChildCount
};

} // namespace

ParametricEqItem::ParametricEqItem(QQuickItem* parent)
    : AbstractEqItem(parent)
{
    setFlag(ItemHasContents);
}

QSGNode* ParametricEqItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const EqGraphModel* model = graphModel();
    if (!model) {
        delete oldNode;
        return nullptr;
    }

    const QVector<QPointF>& curve = model->totalCurve();
    QSGNode* root = oldNode;
    if (!root) {
        root = new QSGNode;
        root->appendChildNode(drawFill(nullptr, curve, fillColor()));
        root->appendChildNode(drawRtaMovingBars(nullptr, !drawRta()));
        root->appendChildNode(drawLineHalf(nullptr, curve, curveColor(), lineWidth(), true));
        root->appendChildNode(drawLineHalf(nullptr, curve, curveColor(), lineWidth(), false));
    } else {
        if (root->childCount() != ChildCount) {
            delete root;
            return nullptr;
        }
        drawFill(geometryChildAt(root, Fill), curve, fillColor());
        // Once the analyser is off its bars are drawn flat one more time, then left alone.
        if (drawRta() || !m_rtaBarsCleared)
            drawRtaMovingBars(root->childAtIndex(RtaBars), !drawRta());
        drawLineHalf(geometryChildAt(root, LineBelow), curve, curveColor(), lineWidth(), true);
        drawLineHalf(geometryChildAt(root, LineAbove), curve, curveColor(), lineWidth(), false);
        root->childAtIndex(Fill)->markDirty(QSGNode::DirtyMaterial);
        root->markDirty(QSGNode::DirtyGeometry);
    }

    // The analyser has no change signal: poll it every frame while it is shown.
    if (drawRta())
        update();
    m_rtaBarsCleared = !drawRta();
    return root;
}

} // namespace UserInterface
