#pragma once

#include <QQuickItem>
#include <QString>

// The first item of that objectName at or below an item, depth first, or nullptr. The search
// follows the item tree, since repeaters and loaders parent their items only visually.
inline QQuickItem* findItem(QQuickItem* item, const QString& objectName)
{
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}
