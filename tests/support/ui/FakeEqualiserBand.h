#pragma once

#include "ui/strip/EqualiserBand.h"

// A band facade without a core band: the getters return what the test set, and each setter
// announces its change like the real band. The shape may be any number, also one the real
// band never reports.
class FakeEqualiserBand : public UserInterface::EqualiserBand
{
    Q_OBJECT

public:
    FakeEqualiserBand(int shape, int frequency, double gain, double qValue, QObject* parent = nullptr)
        : UserInterface::EqualiserBand(nullptr, nullptr, parent)
        , m_shape(shape)
        , m_frequency(frequency)
        , m_gain(gain)
        , m_qValue(qValue)
    {
    }

    double gain() const override { return m_gain; }
    int frequency() const override { return m_frequency; }
    double QValue() const override { return m_qValue; }
    EqualiserBandShape shape() const override { return static_cast<EqualiserBandShape>(m_shape); }

    void setGain(double gain)
    {
        m_gain = gain;
        emit gainChanged();
    }
    void setFrequency(int frequency)
    {
        m_frequency = frequency;
        emit frequencyCanged();
    }
    void setQValue(double qValue)
    {
        m_qValue = qValue;
        emit QValueCanged();
    }
    void setShape(int shape)
    {
        m_shape = shape;
        emit shapeChanged();
    }

private:
    int m_shape;
    int m_frequency;
    double m_gain;
    double m_qValue;
};
