#pragma once

#include "components/enums/Unit.h"
#include "ui/scene/UnitText.h"

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>

namespace Quorvel {

// A value with its unit in four runs on one line (prefix, value, unit, suffix), each in its
// own pixel size and bottom-aligned. The label chooses the unit's scale, formats the number
// with a per-unit precision, shows "-inf" for decibels at or below a floor and sizes itself
// to its text. While invisible it only notes that its size is due and measures when shown.
class QuickUnitLabel : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(Quorvel::Unit::UnitType unit READ unit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(QString prefixText READ prefixText WRITE setPrefix NOTIFY prefixChanged)
    Q_PROPERTY(QString suffixText READ suffixText WRITE setSuffix NOTIFY suffixChanged)
    Q_PROPERTY(bool showZeroValue READ showZeroValue WRITE setShowZeroValue NOTIFY showZeroValueChanged)
    Q_PROPERTY(int valueTextSize READ valueTextSize WRITE setValueTextSize NOTIFY valueTextSizeChanged)
    Q_PROPERTY(int unitTextSize READ unitTextSize WRITE setUnitTextSize NOTIFY unitTextSizeChanged)
    Q_PROPERTY(int prefixTextSize READ prefixTextSize WRITE setPrefixTextSize NOTIFY prefixTextSizeChanged)
    Q_PROPERTY(int suffixTextSize READ suffixTextSize WRITE setSuffixTextSize NOTIFY suffixTextSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool prefixSpacingEnabled READ prefixSpacingEnabled WRITE setPrefixSpacing
                   NOTIFY prefixSpacingChanged)
    Q_PROPERTY(double thresholdValueToShowUnit READ thresholdValueToShowUnit
                   WRITE setThresholdValueToShowUnit NOTIFY thresholdValueToShowUnitChanged)
    Q_PROPERTY(double valuePrecision READ valuePrecision WRITE setValuePrecision NOTIFY valuePrecisionChanged)
    Q_PROPERTY(bool lockToUnitTextSize READ lockToUnitTextSize WRITE setLockToUnitTextSize
                   NOTIFY lockToUnitTextSizeChanged)
    Q_PROPERTY(float dbInfLimit READ dbInfLimit WRITE setDbInfLimit NOTIFY dbInfLimitChanged)

public:
    explicit QuickUnitLabel(QQuickItem* parent = nullptr);

    double value() const;
    Unit::UnitType unit() const;
    QString prefixText() const;
    QString suffixText() const;
    bool showZeroValue() const;
    int valueTextSize() const;
    int unitTextSize() const;
    int prefixTextSize() const;
    int suffixTextSize() const;
    QColor color() const;
    bool prefixSpacingEnabled() const;
    double thresholdValueToShowUnit() const;
    double valuePrecision() const;
    bool lockToUnitTextSize() const;
    float dbInfLimit() const;

    // The formatted runs and their measured widths, as last computed.
    QString valueString() const;
    QString unitString() const;
    int prefixWidth() const;
    int valueWidth() const;
    int unitWidth() const;
    int suffixWidth() const;
    QFont valueFont() const;
    QFont unitFont() const;
    QFont prefixFont() const;
    QFont suffixFont() const;

    void setValue(double value);
    void setUnit(Unit::UnitType unit);
    void setPrefix(const QString& text);
    void setSuffix(const QString& text);
    void setShowZeroValue(bool show);
    void setValueTextSize(int size);
    void setUnitTextSize(int size);
    // Both are ignored while the sizes are locked to the unit's.
    void setPrefixTextSize(int size);
    void setSuffixTextSize(int size);
    void setColor(const QColor& color);
    void setPrefixSpacing(bool enabled);
    void setThresholdValueToShowUnit(double threshold);
    // Truncated to a whole number of decimals; negative takes the unit's own precision.
    void setValuePrecision(double precision);
    void setLockToUnitTextSize(bool lock);
    // The new floor applies from the next value change.
    void setDbInfLimit(float limit);

    void paint(QPainter* painter) override;

signals:
    void valueChanged();
    void unitChanged();
    void prefixChanged();
    void suffixChanged();
    void showZeroValueChanged();
    void valueTextSizeChanged();
    void unitTextSizeChanged();
    void prefixTextSizeChanged();
    void suffixTextSizeChanged();
    void colorChanged();
    void prefixSpacingChanged();
    void thresholdValueToShowUnitChanged();
    void valuePrecisionChanged();
    void lockToUnitTextSizeChanged();
    void dbInfLimitChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void updateUnitString();
    void updateValueString();
    // Measures the runs and sizes the item when visible; otherwise marks the size as due.
    void updateDimensions();
    void computeDimensions();
    QString measuredPrefix() const;
    Common::UnitText::Rules rules() const;

    double m_value = 0.0;
    Unit::UnitType m_unit = Unit::None;
    QString m_prefixText;
    QString m_suffixText;
    bool m_showZeroValue = true;
    QFont m_unitFont;
    QFont m_valueFont;
    QFont m_prefixFont;
    QFont m_suffixFont;
    int m_valueTextSize;
    int m_unitTextSize;
    int m_prefixTextSize;
    int m_suffixTextSize;
    QColor m_color = Qt::white;
    bool m_prefixSpacingEnabled = false;
    double m_thresholdValueToShowUnit = -1000000.0;
    int m_valuePrecision = -1;
    QString m_valueString;
    QString m_unitString;
    float m_dbInfLimit = -90.0f;
    int m_prefixWidth = 0;
    int m_valueWidth = 0;
    int m_suffixWidth = 0;
    int m_unitWidth = 0;
    bool m_lockToUnitTextSize = true;
    bool m_dimensionsPending = false;
};

} // namespace Quorvel
