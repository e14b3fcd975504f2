/*
 * Gives QML a label with a property, a setter and a change signal for each of its texts and sizes.
 * The public setters are thin: the private helpers take a Part and reach the members through Text,
 * so one code path serves all four. The measured widths and heights are kept as members and shared
 * between the measuring helpers and paint(). The pending flags carry work over from textChanged()
 * to itemChange().
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>

namespace UserInterface {

// Paints up to four texts in a row (prefix, value, unit, suffix), each in its own font
// size, bottom-aligned, and sizes itself to them. While it is invisible it only notes
// what changed and measures when it becomes visible.
class QuickUnitLabel : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString prefixText READ prefixText WRITE setPrefixText NOTIFY prefixTextChanged)
    Q_PROPERTY(QString valueText READ valueText WRITE setValueText NOTIFY valueTextChanged)
    Q_PROPERTY(QString unitText READ unitText WRITE setUnitText NOTIFY unitTextChanged)
    Q_PROPERTY(QString suffixText READ suffixText WRITE setSuffixText NOTIFY suffixTextChanged)
    Q_PROPERTY(int prefixTextSize READ prefixTextSize WRITE setPrefixTextSize
                   NOTIFY prefixTextSizeChanged)
    Q_PROPERTY(int valueTextSize READ valueTextSize WRITE setValueTextSize
                   NOTIFY valueTextSizeChanged)
    Q_PROPERTY(int unitTextSize READ unitTextSize WRITE setUnitTextSize NOTIFY unitTextSizeChanged)
    Q_PROPERTY(int suffixTextSize READ suffixTextSize WRITE setSuffixTextSize
                   NOTIFY suffixTextSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(Qt::Alignment textAlignment READ textAlignment WRITE setTextAlignment
                   NOTIFY textAlignmentChanged)

public:
    explicit QuickUnitLabel(QQuickItem* parent = nullptr);

    QString prefixText() const;
    QString valueText() const;
    QString unitText() const;
    QString suffixText() const;
    int prefixTextSize() const;
    int valueTextSize() const;
    int unitTextSize() const;
    int suffixTextSize() const;
    QColor color() const;
    Qt::Alignment textAlignment() const;

    void setPrefixText(const QString& text);
    void setValueText(const QString& text);
    void setUnitText(const QString& text);
    void setSuffixText(const QString& text);
    void setPrefixTextSize(int size);
    void setValueTextSize(int size);
    void setUnitTextSize(int size);
    void setSuffixTextSize(int size);
    void setColor(const QColor& color);
    void setTextAlignment(Qt::Alignment alignment);

    // Does not measure; it relies on textChanged() or itemChange() having done so.
    void paint(QPainter* painter) override;

signals:
    void prefixTextChanged();
    void valueTextChanged();
    void unitTextChanged();
    void suffixTextChanged();
    void prefixTextSizeChanged();
    void valueTextSizeChanged();
    void unitTextSizeChanged();
    void suffixTextSizeChanged();
    void colorChanged();
    void textAlignmentChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // Names a part for the helpers. A further part needs a case in part(), an entry in the list in
    // itemChange(), and a place in updateImplicitSize() and paint().
    enum Part
    {
        Prefix,
        Value,
        UnitPart,
        Suffix,
        PartCount
    };

    // Pointers into one label's members, not copies: writing through them changes the label.
    struct Text
    {
        QString* text;
        QFont* font;
        quint16* width;
        quint16* height;
        bool* measurePending;
    };

    Text part(Part which);
    // The last argument is the property's notify signal, emitted when the stored text really
    // differs.
    void setText(Part which, const QString& text, void (QuickUnitLabel::*changed)());
    // A size below one pixel is refused with a warning and no signal.
    void setTextSize(Part which, int size, void (QuickUnitLabel::*changed)());
    // Measures at once when visible; otherwise remembers to measure on becoming visible.
    void textChanged(Part which);
    void measure(Part which);
    // Expects the parts to be measured already and clears m_dimensionsDirty.
    void updateImplicitSize();
    void drawPart(QPainter* painter, Part which, qreal x, qreal height);

    QString m_prefixText;
    QString m_valueText;
    QString m_unitText;
    QString m_suffixText;
    // Has to stay the first of the four fonts, because the constructor copies the others from it.
    QFont m_unitFont;
    QFont m_valueFont;
    QFont m_prefixFont;
    QFont m_suffixFont;
    QColor m_color = Qt::white;
    Qt::Alignment m_textAlignment = Qt::AlignLeft;
    // Sizes are whole pixels and stay zero until the part is first measured.
    quint16 m_prefixWidth = 0;
    quint16 m_prefixHeight = 0;
    quint16 m_valueWidth = 0;
    quint16 m_valueHeight = 0;
    quint16 m_unitWidth = 0;
    quint16 m_unitHeight = 0;
    quint16 m_suffixWidth = 0;
    quint16 m_suffixHeight = 0;
    // Set together with a pending flag while the label is hidden.
    bool m_dimensionsDirty = false;
    // One flag per part, so that showing the label measures just the parts that changed.
    bool m_prefixMeasurePending = false;
    bool m_valueMeasurePending = false;
    bool m_unitMeasurePending = false;
    bool m_suffixMeasurePending = false;
};

} // namespace UserInterface
