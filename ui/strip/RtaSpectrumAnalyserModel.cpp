/*
 * Merges two analysers band by band into a single list of levels. The first analyser sets the
 * number of rows, and the second can only raise the level of bands that both have. Levels are read
 * from the meters at each call and none are stored.
 */
#include "ui/strip/RtaSpectrumAnalyserModel.h"

#include "ui/strip/IMeter.h"
#include "ui/strip/SpectrumAnalyzer.h"

#include <algorithm>

namespace Kestrune::UI {

namespace {
// The analyser must be non-null. A band without a meter reads 0.
int bandValue(const UserInterface::SpectrumAnalyzer* analyzer, int index)
{
    const UserInterface::IMeter* meter = analyzer->itemAt(index);
    return meter ? meter->value() : 0;
}
} // namespace

RtaSpectrumAnalyserModel::RtaSpectrumAnalyserModel(UserInterface::SpectrumAnalyzer* first,
                                                   UserInterface::SpectrumAnalyzer* second, QObject* parent)
    : QAbstractListModel(parent)
    , m_first(first)
    , m_second(second)
{
}

int RtaSpectrumAnalyserModel::rowCount(const QModelIndex& parent) const
{
    // The analysers are held in QPointers, so the list reads as empty once the first one is
    // destroyed.
    if (parent.isValid() || !m_first)
        return 0;
    return m_first->rowCount();
}

QVariant RtaSpectrumAnalyserModel::data(const QModelIndex& index, int) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    return valueAt(index.row());
}

float RtaSpectrumAnalyserModel::valueAt(int index) const
{
    if (!m_first || index < 0 || index >= m_first->rowCount())
        return 0.0f;
    const int first = bandValue(m_first, index);
    // With 31 bands in the first analyser and 30 in the second, row 30 takes the first one's level
    // alone. Where both have the band, levels of 40 and 55 give 55.
    if (m_second && index < m_second->rowCount())
        return static_cast<float>(std::max(first, bandValue(m_second, index)));
    return static_cast<float>(first);
}

} // namespace Kestrune::UI
