#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>

namespace UserInterface {

// The picture of a reverb along its time axis: the pre-delay block, the reverb-time
// block, a comb of 150 decaying bars with gaps for the early reflections and eight dotted
// time divisions. Dragging sets the reverb time; a handle item from QML follows the end
// of the reverb-time block. Times are in milliseconds.
class ReverbDiagram : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double reverbTime READ reverbTime WRITE setReverbTime NOTIFY reverbTimeChanged)
    Q_PROPERTY(double preDelay READ preDelay WRITE setPreDelay NOTIFY preDelayChanged)
    Q_PROPERTY(double earlyReflections READ earlyReflections WRITE setEarlyReflections
                   NOTIFY earlyReflectionsChanged)
    Q_PROPERTY(double wetDryMix READ wetDryMix WRITE setWetDryMix NOTIFY wetDryMixChanged)
    Q_PROPERTY(double steepValue READ steepValue WRITE setSteepValue NOTIFY steepValueChanged)
    Q_PROPERTY(double minReverbTimeX READ minReverbTimeX NOTIFY minReverbTimeXChanged)
    Q_PROPERTY(double reverbTimeX READ reverbTimeX NOTIFY reverbTimeXChanged)
    Q_PROPERTY(double reverbTimeY READ reverbTimeY NOTIFY reverbTimeYChanged)
    Q_PROPERTY(QColor reverbTimeColor READ reverbTimeColor WRITE setReverbTimeColor
                   NOTIFY reverbTimeColorChanged)
    Q_PROPERTY(QColor preDelayTimeColor READ preDelayTimeColor WRITE setPreDelayTimeColor
                   NOTIFY preDelayTimeColorChanged)
    Q_PROPERTY(QQuickItem* handle READ handle WRITE setHandle NOTIFY handleChanged)
    Q_PROPERTY(bool draggingActive READ draggingActive NOTIFY draggingActiveChanged)

public:
    static constexpr double MaxReverbTime = 4250.0;
    static constexpr double MaxPreDelay = 500.0;

    explicit ReverbDiagram(QQuickItem* parent = nullptr);

    double reverbTime() const;
    double preDelay() const;
    double earlyReflections() const;
    double wetDryMix() const;
    double steepValue() const;
    // Where the reverb time starts: the end of the pre-delay block.
    double minReverbTimeX() const;
    // The end of the reverb-time block.
    double reverbTimeX() const;
    // The top of the last bar inside the reverb-time block.
    double reverbTimeY() const;
    QColor reverbTimeColor() const;
    QColor preDelayTimeColor() const;
    QQuickItem* handle() const;
    bool draggingActive() const;

    void setReverbTime(double reverbTime);
    void setPreDelay(double preDelay);
    void setEarlyReflections(double earlyReflections);
    void setWetDryMix(double wetDryMix);
    // Only values strictly between 0 and 1 are taken.
    void setSteepValue(double steepValue);
    void setReverbTimeColor(const QColor& color);
    void setPreDelayTimeColor(const QColor& color);
    void setHandle(QQuickItem* handle);

signals:
    void reverbTimeChanged();
    void preDelayChanged();
    void earlyReflectionsChanged();
    void wetDryMixChanged();
    void steepValueChanged();
    void minReverbTimeXChanged();
    void reverbTimeXChanged();
    void reverbTimeYChanged();
    void reverbTimeColorChanged();
    void preDelayTimeColorChanged();
    void handleChanged();
    void draggingActiveChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layout();
    void placeHandle();
    void updateTimeSections(QSGNode* node) const;
    void updateBars(QSGNode* node);

    double m_reverbTime = 0.0;
    double m_preDelay = 0.0;
    double m_earlyReflections = 0.0;
    double m_wetDryMix = 0.0;
    double m_steepValue = 0.08;
    double m_barSpacing = 0.0;
    double m_sectionWidth = 0.0;
    double m_preDelayWidth = 0.0;
    double m_reverbTimeWidth = 0.0;
    double m_earlyReflectionsWidth = 0.0;
    double m_reverbTimeY = 0.0;
    QColor m_reverbTimeColor = Qt::blue;
    QColor m_preDelayTimeColor = Qt::green;
    // Not owned; the diagram is only its parent item.
    QPointer<QQuickItem> m_handle;
    bool m_draggingActive = false;
    int m_lastMouseX = 0;
};

} // namespace UserInterface
