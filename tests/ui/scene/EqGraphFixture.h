#pragma once

#include "ui/scene/EqBandPoints.h"
#include "ui/scene/EqGraphModel.h"
#include "ui/scene/EqPassFilterPoints.h"

#include "tests/support/ui/FakeEqualiser.h"

#include <gtest/gtest.h>

// A 1000 x 440 graph model over a fake equaliser with one flat band, both filters on and
// reaching no column. The work of the two 5 ms timers is done by direct calls.
class EqGraphFixture : public ::testing::Test
{
protected:
    static constexpr float GraphWidth = 1000.0f;
    static constexpr float GraphHeight = 440.0f;

    EqGraphFixture()
        : equaliser(1)
    {
        model.setWidth(GraphWidth);
        model.setHeight(GraphHeight);
        model.setEqModel(&equaliser);
    }

    // Every point set recalculates, then the curves are summed.
    void settle()
    {
        for (UserInterface::EqGraphPoints* points : model.bandPoints())
            points->calculateBandPoints();
        for (UserInterface::EqGraphPoints* points : model.passFilterPoints())
            points->calculateBandPoints();
        model.updateGraph();
    }

    // Sets band 0 and recalculates only its points.
    UserInterface::EqBandPoints& shapeBand(int shape, int frequency, double gain, double q)
    {
        FakeEqualiserBand* band = equaliser.band(0);
        band->setShape(shape);
        band->setFrequency(frequency);
        band->setQValue(q);
        band->setGain(gain);
        UserInterface::EqBandPoints& points = *model.bandPoints().at(0);
        points.calculateBandPoints();
        return points;
    }

    FakeEqualiser equaliser;
    UserInterface::EqGraphModel model;
};
