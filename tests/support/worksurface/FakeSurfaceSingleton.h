#pragma once

#include "worksurface/surface/ISectionInfoProvider.h"
#include "worksurface/surface/SectionInfoModel.h"

#include <QObject>

#include <array>
#include <memory>

// Stands for the Surface singleton where the surface model meets it: the section
// information of indices 0 to 2, and the calibration signals.
class FakeSurfaceSingleton : public QObject, public Kestrune::Worksurface::ISectionInfoProvider
{
    Q_OBJECT

public:
    FakeSurfaceSingleton()
    {
        for (int i = 0; i < int(infos.size()); ++i)
            infos[i] = std::make_unique<Kestrune::Worksurface::SectionInfoModel>(i);
    }

    Kestrune::Worksurface::ISectionInfo* getForSection(quint8 sectionIndex) override
    {
        return sectionIndex < infos.size() ? infos[sectionIndex].get() : nullptr;
    }
    Kestrune::Worksurface::SectionInfoModel& info(int index) { return *infos.at(index); }

signals:
    void startCalibration();
    void isCalibratingChanged();

private:
    std::array<std::unique_ptr<Kestrune::Worksurface::SectionInfoModel>, 3> infos;
};
