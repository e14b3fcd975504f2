/*
 * Answers each settings query from a public field, so a test shapes the surface by assigning to
 * fields before or between queries. Nothing ties the fields together: changing the mode leaves the
 * counts as they were, and a test of another surface sets those too.
 */
#pragma once

#include "worksurface/surface/ISettings.h"

#include <QStringList>

// Settings whose every value a test may set; the defaults are those of an M40 hardware
// surface with debug lines on.
class FakeSettings : public Kestrune::Worksurface::ISettings
{
public:
    Kestrune::Worksurface::SurfaceType type() const override { return surfaceType; }
    void setType(Kestrune::Worksurface::SurfaceType type) override { surfaceType = type; }
    Kestrune::Worksurface::SurfaceMode mode() const override { return surfaceMode; }
    void setMode(Kestrune::Worksurface::SurfaceMode mode) override { surfaceMode = mode; }
    bool debugEnabled() const override { return debug; }
    void setDebugEnabled(bool enabled) override { debug = enabled; }
    // This and the getters below have no setter here; their values change only through the fields.
    quint8 sectionUpdateRetryCount() const override { return retryCount; }
    quint8 sectionCount() const override { return sections; }
    quint8 stripCount() const override { return strips; }
    quint8 masterSideRotaries() const override { return sideRotaries; }
    quint8 masterStripCount() const override { return masterStrips; }
    quint8 masterSectionIndex() const override { return masterSection; }
    // An index beyond the list gives an empty string instead of failing. With two names, index 1
    // gives the second and index 2 an empty string.
    QString serialPortName(quint8 sectionIndex) const override { return portNames.value(sectionIndex); }
    QString updateBinaryFileName() const override { return binaryFileName; }

    Kestrune::Worksurface::SurfaceType surfaceType = Kestrune::Worksurface::SurfaceType::Hardware;
    Kestrune::Worksurface::SurfaceMode surfaceMode = Kestrune::Worksurface::SurfaceMode::M40;
    bool debug = true;
    quint8 retryCount = 5;
    quint8 sections = 2;
    quint8 strips = 10;
    quint8 sideRotaries = 6;
    quint8 masterStrips = 1;
    // An index, not a count: with two sections counted from 0, 1 is the last one. Keep it below
    // sections when changing either.
    quint8 masterSection = 1;
    // Empty at the start, so every section has an empty port name until a test fills the list in
    // section order.
    QStringList portNames;
    QString binaryFileName;
};
