/*
 * Keeps the two display texts in step with the properties: a setter that sees a new value stores
 * it, signals and recomputes the texts it affects through UnitText. updateValueString and
 * updateUnitString signal only when their text changes. updateValueString can also alter the
 * stored value, through dropNegativeZero.
 */
#include "ui/scene/UnitFormatter.h"

#include "ui/scene/UnitText.h"

#include <cmath>

namespace Kestrune::UI {

UnitFormatter::UnitFormatter(QQuickItem* parent)
    : QQuickItem(parent)
{
}

Unit::UnitType UnitFormatter::unit() const
{
    return m_unit;
}

QString UnitFormatter::valueString() const
{
    return m_valueString;
}

QString UnitFormatter::unitString() const
{
    return m_unitString;
}

double UnitFormatter::value() const
{
    return m_value;
}

double UnitFormatter::valuePrecision() const
{
    return m_valuePrecision;
}

double UnitFormatter::dbInfLimit() const
{
    return m_dbInfLimit;
}

double UnitFormatter::thresholdValueToShowUnit() const
{
    return m_thresholdValueToShowUnit;
}

bool UnitFormatter::showZeroValue() const
{
    return m_showZeroValue;
}

void UnitFormatter::setUnit(Unit::UnitType unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    emit unitChanged();
    updateUnitString();
    updateValueString();
}

void UnitFormatter::setValue(double value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
    // The value text goes first: it may replace m_value by 0, and the unit text is then tested
    // against the threshold with the value on show.
    updateValueString();
    updateUnitString();
}

void UnitFormatter::setValuePrecision(int precision)
{
    if (m_valuePrecision == precision)
        return;
    m_valuePrecision = precision;
    emit valuePrecisionChanged();
    // The unit text does not depend on the precision.
    updateValueString();
}

void UnitFormatter::setDbInfLimit(double limit)
{
    if (m_dbInfLimit == limit)
        return;
    m_dbInfLimit = limit;
    emit dbInfLimitChanged();
    updateValueString();
    updateUnitString();
}

void UnitFormatter::setThresholdValueToShowUnit(double threshold)
{
    if (m_thresholdValueToShowUnit == threshold)
        return;
    m_thresholdValueToShowUnit = threshold;
    emit thresholdValueToShowUnitChanged();
    updateValueString();
    updateUnitString();
}

void UnitFormatter::setShowZeroValue(bool show)
{
    if (m_showZeroValue == show)
        return;
    m_showZeroValue = show;
    emit showZeroValueChanged();
    updateUnitString();
    updateValueString();
}

// With one decimal, -0.04 becomes 0 and -0.1 stays. The member itself is overwritten, so value()
// then returns 0 as well.
void UnitFormatter::dropNegativeZero(int defaultDecimals)
{
    const int decimals = m_valuePrecision >= 0 ? m_valuePrecision : defaultDecimals;
    if (m_value < 0.0 && m_value > -std::pow(10.0, -decimals))
        m_value = 0.0;
}

::Common::UnitText::Rules UnitFormatter::rules() const
{
    ::Common::UnitText::Rules rules;
    // Passed on even when negative; UnitText then picks the decimals.
    rules.precision = m_valuePrecision;
    rules.dbInfLimit = m_dbInfLimit;
    rules.thresholdValueToShowUnit = m_thresholdValueToShowUnit;
    rules.showZeroValue = m_showZeroValue;
    return rules;
}

void UnitFormatter::updateValueString()
{
    // Both units print one decimal by default in UnitText, hence the 1.
    if (m_unit == Unit::None || m_unit == Unit::Decibel)
        dropNegativeZero(1);
    // The class name is the translation context in which the texts are looked up.
    const QString text = ::Common::UnitText::valueText(m_unit, m_value, rules(), staticMetaObject.className());
    if (text == m_valueString)
        return;
    m_valueString = text;
    emit valueStringChanged();
}

void UnitFormatter::updateUnitString()
{
    const QString text = ::Common::UnitText::unitText(m_unit, m_value, rules(), staticMetaObject.className());
    if (text == m_unitString)
        return;
    m_unitString = text;
    emit unitStringChanged();
}

} // namespace Kestrune::UI
