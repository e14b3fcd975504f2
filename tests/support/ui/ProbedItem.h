#pragma once

#include <QQuickItem>
#include <QSGNode>

#include <atomic>
#include <functional>

// A scene item that counts the frames it is asked to draw, lets a test look at the node
// it returns (on the render thread, while the GUI thread waits) and can build its nodes
// directly for node-level checks of an item that is not in a window.
template <typename Item>
class ProbedItem : public Item
{
public:
    using Item::Item;

    // Builds or refreshes the item's nodes as a frame would; the caller owns the result.
    QSGNode* paint(QSGNode* oldNode = nullptr) { return Item::updatePaintNode(oldNode, nullptr); }

    int frames() const { return m_frames.load(); }

    // Called with every node the item returns from a frame.
    std::function<void(QSGNode*)> onFrame;

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, QQuickItem::UpdatePaintNodeData* data) override
    {
        ++m_frames;
        QSGNode* node = Item::updatePaintNode(oldNode, data);
        if (onFrame)
            onFrame(node);
        return node;
    }

private:
    std::atomic<int> m_frames{0};
};
