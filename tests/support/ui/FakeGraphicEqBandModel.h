#pragma once

#include "ui/strip/GraphicEqBandModel.h"

#include <QVector>

// The bands of a graphic equaliser whose gains a test sets; each change is announced for
// its row, as the real model does.
class FakeGraphicEqBandModel : public UserInterface::GraphicEqBandModel
{
    Q_OBJECT

public:
    explicit FakeGraphicEqBandModel(int bands, QObject* parent = nullptr)
        : UserInterface::GraphicEqBandModel(parent)
        , m_gains(bands, 0.0f)
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_gains.size();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_gains.size() || role != GainRole)
            return QVariant();
        return m_gains.at(index.row());
    }

    void setGain(int band, float gain)
    {
        m_gains[band] = gain;
        emit dataChanged(index(band), index(band), {GainRole});
    }

    // Adds a band without telling the views' layout, as a grown equaliser would.
    void appendBand(float gain)
    {
        beginInsertRows(QModelIndex(), m_gains.size(), m_gains.size());
        m_gains.append(gain);
        endInsertRows();
    }

private:
    QVector<float> m_gains;
};
