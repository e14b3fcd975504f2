#pragma once

#include <QQuickItem>
#include <QStringList>

// The menu entries at or below an item whose icon tile shows no image: no source, or one
// that did not load. Each is named by its text.
inline QStringList tilesWithoutIcon(QQuickItem* root)
{
    constexpr int ImageReady = 1; // Image.Ready
    QStringList missing;
    const auto visit = [&](QQuickItem* item, const auto& self) -> void {
        if (item->objectName() == QLatin1String("menuItemTile")) {
            bool shown = false;
            for (QQuickItem* child : item->childItems()) {
                if (child->property("status").isValid() && !child->property("source").toUrl().isEmpty())
                    shown = shown || child->property("status").toInt() == ImageReady;
            }
            if (!shown)
                missing << (item->parentItem() ? item->parentItem()->property("text").toString() : QString());
        }
        for (QQuickItem* child : item->childItems())
            self(child, self);
    };
    visit(root, visit);
    return missing;
}
