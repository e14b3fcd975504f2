#include "ui/scene/UnitFormatter.h"

#include <cmath>

namespace Kestrune::UI {

namespace {
constexpr double kKilo = 1000.0;
constexpr double kMega = 1000000.0;
// Frequencies keep two decimals in kHz up to here, then one.
constexpr double kFrequencyFewerDecimals = 10000.0;
constexpr double kSecond = 1.0;
constexpr double kTenMilliseconds = 0.01;
constexpr double kHundredMilliseconds = 0.1;
constexpr double kPercent = 100.0;
} // namespace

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
    updateValueString();
    updateUnitString();
}

void UnitFormatter::setValuePrecision(int precision)
{
    if (m_valuePrecision == precision)
        return;
    m_valuePrecision = precision;
    emit valuePrecisionChanged();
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

QString UnitFormatter::fixed(double number, int defaultDecimals) const
{
    const int decimals = m_valuePrecision >= 0 ? m_valuePrecision : defaultDecimals;
    return QString::number(number, 'f', decimals);
}

void UnitFormatter::dropNegativeZero(int defaultDecimals)
{
    const int decimals = m_valuePrecision >= 0 ? m_valuePrecision : defaultDecimals;
    if (m_value < 0.0 && m_value > -std::pow(10.0, -decimals))
        m_value = 0.0;
}

void UnitFormatter::updateValueString()
{
    const double v = m_value;
    QString text = m_valueString;
    switch (m_unit) {
    case Unit::None:
        dropNegativeZero(1);
        text = (m_value == 0.0 && !m_showZeroValue) ? QString() : fixed(m_value, 1);
        break;
    case Unit::Decibel:
        dropNegativeZero(1);
        text = m_value > m_dbInfLimit ? fixed(m_value, 1) : tr("-inf");
        break;
    case Unit::Frequency:
        if (v < kKilo)
            text = fixed(v, 0);
        else if (v < kFrequencyFewerDecimals)
            text = fixed(v / kKilo, 2);
        else if (v < kMega)
            text = fixed(v / kKilo, 1);
        else
            text = fixed(v / kMega, 2);
        break;
    case Unit::Time:
        if (v < kTenMilliseconds)
            text = fixed(v * kKilo, 2);
        else if (v < kHundredMilliseconds)
            text = fixed(v * kKilo, 1);
        else if (v < kSecond)
            text = fixed(v * kKilo, 0);
        else
            text = fixed(v, 1);
        break;
    case Unit::Metres:
        text = fixed(v, 1);
        break;
    case Unit::Percent:
        text = fixed(v * kPercent, 0);
        break;
    }
    if (text == m_valueString)
        return;
    m_valueString = text;
    emit valueStringChanged();
}

void UnitFormatter::updateUnitString()
{
    const double v = m_value;
    QString text = m_unitString;
    if (v < m_thresholdValueToShowUnit) {
        text.clear();
    } else {
        switch (m_unit) {
        case Unit::None:
            text.clear();
            break;
        case Unit::Decibel:
            text = v > m_dbInfLimit ? tr("dB") : QString();
            break;
        case Unit::Frequency:
            text = v < kKilo ? tr("Hz") : v < kMega ? tr("kHz") : tr("MHz");
            break;
        case Unit::Time:
            text = v < kSecond ? tr("ms") : tr("s");
            break;
        case Unit::Metres:
            text = tr("Metres");
            break;
        case Unit::Percent:
            text = tr("%");
            break;
        }
    }
    if (text == m_unitString)
        return;
    m_unitString = text;
    emit unitStringChanged();
}

} // namespace Kestrune::UI
