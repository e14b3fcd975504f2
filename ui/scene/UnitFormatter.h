#pragma once

#include "ui/scene/Unit.h"
#include "ui/scene/UnitText.h"

#include <QQuickItem>
#include <QString>

namespace Kestrune::UI {

// Turns a value and its unit into the two texts the scene shows: the number, scaled and
// rounded for the unit (Hz, kHz or MHz; ms or s; percent), and the unit text. Decibels at
// or below a limit read "-inf". Frequencies are in hertz, times in seconds, distances in
// metres and percentages as fractions.
class UnitFormatter : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Kestrune::UI::Unit::UnitType unit READ unit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(QString valueString READ valueString NOTIFY valueStringChanged)
    Q_PROPERTY(QString unitString READ unitString NOTIFY unitStringChanged)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    // A double towards QML; written values are truncated towards zero.
    Q_PROPERTY(double valuePrecision READ valuePrecision WRITE setValuePrecision
                   NOTIFY valuePrecisionChanged)
    Q_PROPERTY(double dbInfLimit READ dbInfLimit WRITE setDbInfLimit NOTIFY dbInfLimitChanged)
    Q_PROPERTY(double thresholdValueToShowUnit READ thresholdValueToShowUnit
                   WRITE setThresholdValueToShowUnit NOTIFY thresholdValueToShowUnitChanged)
    Q_PROPERTY(bool showZeroValue READ showZeroValue WRITE setShowZeroValue
                   NOTIFY showZeroValueChanged)

public:
    explicit UnitFormatter(QQuickItem* parent = nullptr);

    Unit::UnitType unit() const;
    QString valueString() const;
    QString unitString() const;
    double value() const;
    double valuePrecision() const;
    double dbInfLimit() const;
    double thresholdValueToShowUnit() const;
    bool showZeroValue() const;

    void setUnit(Unit::UnitType unit);
    void setValue(double value);
    // A negative precision means the unit's own number of decimals.
    void setValuePrecision(int precision);
    void setDbInfLimit(double limit);
    void setThresholdValueToShowUnit(double threshold);
    void setShowZeroValue(bool show);

signals:
    void valueStringChanged();
    void unitStringChanged();
    void unitChanged();
    void valueChanged();
    void valuePrecisionChanged();
    void dbInfLimitChanged();
    void thresholdValueToShowUnitChanged();
    void showZeroValueChanged();

private:
    void updateValueString();
    void updateUnitString();
    ::Common::UnitText::Rules rules() const;
    // A tiny negative value would print as "-0.0": it becomes 0, quietly.
    void dropNegativeZero(int decimals);

    QString m_valueString;
    QString m_unitString;
    double m_value = 0.0;
    Unit::UnitType m_unit = Unit::None;
    int m_valuePrecision = -1;
    double m_dbInfLimit = -90.0;
    double m_thresholdValueToShowUnit = -1000000.0;
    bool m_showZeroValue = true;
};

} // namespace Kestrune::UI
