/*
 * Stores what a section reports and signals only real changes, so repeated status messages cause
 * no needless updates in the scene. A member is set before its signal is emitted, so a slot that
 * reads the property sees the new value.
 */
#include "worksurface/surface/SectionInfoModel.h"

#include <algorithm>

namespace Kestrune::Worksurface {

SectionInfoModel::SectionInfoModel(int index, QObject* parent)
    : QObject(parent)
    , m_index(index)
{
}

void SectionInfoModel::updateInfo(unsigned char version, unsigned char temperature)
{
    if (version != m_version) {
        m_version = version;
        emit versionChanged();
    }
    // Bytes from 128 up stand for negative values: 246 becomes -10.
    const int celsius = static_cast<signed char>(temperature);
    if (celsius != m_temperature) {
        m_temperature = celsius;
        emit temperatureChanged();
    }
}

void SectionInfoModel::setUpdating(bool updating)
{
    if (updating == m_updating)
        return;
    m_updating = updating;
    emit updatingChanged();
    // Ending an update moves progress to 100 even if the last report was lower.
    if (!updating)
        setUpdateProgress(FullProgress);
}

void SectionInfoModel::setUpdateProgress(unsigned char percent)
{
    const int progress = std::min<int>(percent, FullProgress);
    if (progress == m_updateProgress)
        return;
    m_updateProgress = progress;
    emit updateProgressChanged();
}

} // namespace Kestrune::Worksurface
