#pragma once

#include <QColor>
#include <QQuickItem>

class QSGTexture;

namespace UserInterface {

// A pan position drawn as a bar from the centre along the item's top edge, with a small
// handle image at the position.
class QuickPanIndicator : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor
                   NOTIFY backgroundColorChanged)
    Q_PROPERTY(QColor indicatorColor READ indicatorColor WRITE setIndicatorColor
                   NOTIFY indicatorColorChanged)

public:
    explicit QuickPanIndicator(QQuickItem* parent = nullptr);

    // -100 is hard left, 0 the centre, +100 hard right.
    double value() const;
    QColor backgroundColor() const;
    QColor indicatorColor() const;

    void setValue(double value);
    void setBackgroundColor(const QColor& color);
    void setIndicatorColor(const QColor& color);

public slots:
    // Takes the enabled or the disabled handle texture, as the item is.
    void updateTexture();

signals:
    void valueChanged();
    void backgroundColorChanged();
    void indicatorColorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    double m_value = 0.0;
    QColor m_backgroundColor;
    QColor m_indicatorColor;
    // Owned by the texture provider.
    QSGTexture* m_texture = nullptr;
};

} // namespace UserInterface
