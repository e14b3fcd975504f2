/*
 * Draws the filter curves of the graph model as scene graph nodes. The first paint builds a root
 * with a fill of the active curve and two line halves of the filter curve; later paints update the
 * same nodes.
 */
#include "ui/scene/EqPassbandItem.h"

#include <QSGGeometryNode>

namespace UserInterface {

namespace {

// The children of the graph's root node, in drawing order.
enum Child
{
    // These values are child indices, so they must match the order of the appendChildNode calls in
    // updatePaintNode.
    Fill,
    LineBelow,
    LineAbove,
    ChildCount
};

} // namespace

EqPassbandItem::EqPassbandItem(QQuickItem* parent)
    : AbstractEqItem(parent)
{
    setFlag(ItemHasContents);
}

QSGNode* EqPassbandItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const EqGraphModel* model = graphModel();
    if (!model) {
        delete oldNode;
        return nullptr;
    }

    const QVector<QPointF>& active = model->activePassFilterCurve();
    const QVector<QPointF>& filters = model->passFilterCurve();
    QSGNode* root = oldNode;
    if (!root) {
        root = new QSGNode;
        root->appendChildNode(drawFill(nullptr, active, fillColor()));
        root->appendChildNode(drawLineHalf(nullptr, filters, curveColor(), lineWidth(), true));
        root->appendChildNode(drawLineHalf(nullptr, filters, curveColor(), lineWidth(), false));
        return root;
    }
    // A root with another number of children is dropped; the null return makes the next paint
    // start without an old node and build anew.
    if (root->childCount() != ChildCount) {
        delete root;
        return nullptr;
    }
    drawFill(geometryChildAt(root, Fill), active, fillColor());
    drawLineHalf(geometryChildAt(root, LineBelow), filters, curveColor(), lineWidth(), true);
    drawLineHalf(geometryChildAt(root, LineAbove), filters, curveColor(), lineWidth(), false);
    root->childAtIndex(Fill)->markDirty(QSGNode::DirtyMaterial);
    root->markDirty(QSGNode::DirtyGeometry);
    return root;
}

} // namespace UserInterface
