/*
 * Checks an equaliser's graph as numbers: the points of the band and filter curves, their sum, the
 * thinning of that sum and the timers that join these steps. A changed band or filter schedules
 * the calculation of its own point set, and the new points then lead to one update of the model,
 * announced by graphChanged. Some tests calculate points and sum by hand, always points first, to
 * see the curves before thinning; others let the timers run. The expected numbers rest on a
 * logarithmic axis from 8 to 50000 Hz and gains from -22 to 22 dB. The last fixture drives the
 * same model from the core equaliser.
 */
#include "ui/scene/EqUtil.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/ui/scene/EqGraphFixture.h"
#include "tests/ui/strip/EqualiserDynamicsFixture.h"

#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IPassband.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using UserInterface::EqBandPoints;
using UserInterface::EqGraphModel;
using UserInterface::EqGraphPoints;
using UserInterface::EqPassFilterPoints;
using UserInterface::EqualiserBand;

namespace {

constexpr double kTolerance = 1e-3;
// With 440 rows for 44 dB, one dB is 10 rows: 0 dB lies at row 220, 6 dB at 160 and -6 dB at 280.
// The literal rows and columns in the tests hold for this size only.
constexpr float kWidth = 1000.0f;
constexpr float kHeight = 440.0f;
constexpr int kWaitMs = 2000;

// Every x of a curve, for comparing where points lie.
QList<double> xsOf(const QVector<QPointF>& curve)
{
    QList<double> xs;
    for (const QPointF& point : curve)
        xs << point.x();
    return xs;
}

// The curve when nothing is audible: two end points on the 0 dB row, half of the height of 440.
QVector<QPointF> flatLine()
{
    return {QPointF(0, 220), QPointF(1000, 220)};
}

class EqGraphModelTest : public EqGraphFixture
{
protected:
    // The sum before its edge points are completed and the curves simplified.
    void sumOnly()
    {
        // Only the two filter sets are calculated here. The sum takes the band sets as they stand,
        // so a test that changes a band by hand has to calculate that set first.
        for (EqGraphPoints* points : model.passFilterPoints())
            points->calculateBandPoints();
        model.updateTotalCalculation();
    }
};

TEST(EqUtilTest, GainAndRowConvertBothWaysWithinTheOvershoot)
{
    struct Case
    {
        float gain;
        float y;
    };
    // Gains beyond the range stop 3 rows outside the graph, so 30 dB gives -3 instead of -80 and
    // the line leaves the picture. NaN ends at the upper limit, which keeps it out of the curves.
    const Case cases[] = {{6, 160}, {0, 220}, {22, 0}, {-22, 440}, {30, -3}, {-30, 443},
                          {std::numeric_limits<float>::quiet_NaN(), -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        EXPECT_FLOAT_EQ(EqUtil::yCoordinateForGain(c.gain, kHeight, 22, -22), c.y);
    }
    EXPECT_FLOAT_EQ(EqUtil::gainForYCoordinate(160, kHeight, 22, -22), 6.0f);
    EXPECT_FLOAT_EQ(EqUtil::gainForYCoordinate(440, kHeight, 22, -22), -22.0f);
    // A height of zero or less has no rows to convert from, so the answer is 0 dB.
    EXPECT_EQ(EqUtil::gainForYCoordinate(160, 0, 22, -22), 0.0f);
    EXPECT_EQ(EqUtil::gainForYCoordinate(160, -5, 22, -22), 0.0f);

    // The model offers the same conversions, and the frequency axis, to QML.
    EqGraphModel model;
    EXPECT_FLOAT_EQ(model.yCoordinateForGain(6, kHeight, 22, -22), 160.0f);
    EXPECT_FLOAT_EQ(model.gainForYCoordinate(160, kHeight, 22, -22), 6.0f);
    // The column is width * ln(f / 8) / ln(50000 / 8), here 1000 * 4.8283 / 8.7403 = 552.417. Most
    // of the later bell tests are built around this centre.
    EXPECT_NEAR(model.xCoordinateForFrequency(1000, kWidth, 50000, 8), 552.417, kTolerance);
    EXPECT_NEAR(model.frequencyForXCoordinate(1000, kWidth, 50000, 8), 50000, 0.1);
}

TEST(EqGraphPointsTest, OctaveIntervalFollowsTheWidth)
{
    EqBandPoints points(nullptr);
    EXPECT_EQ(points.octaveInterval(), 0.0f);
    points.setWidth(kWidth);
    // The interval is the step of the natural logarithm from one column to the next: ln(50000 / 8)
    // = 8.7403 spread over 1000 columns.
    EXPECT_NEAR(points.octaveInterval(), std::log(6250.0) / 1000.0, 1e-7);
    EXPECT_NEAR(points.octaveInterval(), 0.0087403, 1e-7);
    // Without a positive width there are no columns to divide by, and the interval goes back to 0.
    points.setWidth(0);
    EXPECT_EQ(points.octaveInterval(), 0.0f);
    points.setWidth(-10);
    EXPECT_EQ(points.octaveInterval(), 0.0f);
}

TEST_F(EqGraphModelTest, WithoutEqualiserOrWithFlatBandsEveryCurveIsTheZeroLine)
{
    // A model that never had an equaliser must still give curves that can be drawn, so each
    // consists of its two end points.
    EqGraphModel bare;
    bare.setWidth(kWidth);
    bare.setHeight(kHeight);
    bare.updateGraph();
    EXPECT_EQ(bare.totalCurve(), flatLine());
    EXPECT_EQ(bare.passFilterCurve(), flatLine());
    EXPECT_EQ(bare.activePassFilterCurve(), flatLine());

    // 0.099 dB lies just below the 0.1 dB a band curve needs to have points. The band therefore
    // adds nothing to the sum.
    equaliser.band(0)->setGain(0.099);
    settle();
    EXPECT_EQ(model.bandPoints().at(0)->size(), 0);
    EXPECT_EQ(model.highPassPoints()->size(), 0);
    EXPECT_EQ(model.lowPassPoints()->size(), 0);
    EXPECT_EQ(model.totalCurve(), flatLine());
    EXPECT_EQ(model.passFilterCurve(), flatLine());
    EXPECT_EQ(model.activePassFilterCurve(), flatLine());

    // A graph without a size has no points even for a loud band.
    EqBandPoints& points = *model.bandPoints().at(0);
    model.setHeight(0);
    equaliser.band(0)->setGain(6);
    // Calculated directly, so that the empty result comes from the height of 0 and not from a
    // timer that has yet to fire.
    points.calculateBandPoints();
    EXPECT_EQ(points.size(), 0);
}

TEST_F(EqGraphModelTest, BellIsWalkedLeftFromItsCentreAndMirrored)
{
    // The points keep the fraction of the centre column, 552.417, and stand one column apart. The
    // walk to the left ends with the last point of at least 0.1 dB, at 4.417.
    EqBandPoints& bell = shapeBand(EqualiserBand::BellCurve, 1000, 6, 0.71);

    // 549 points of the left walk, 447 mirrored up to the last column left of the width.
    ASSERT_EQ(bell.size(), 996);
    // The offset lies one column left of the first point: 4.417 - 1 = 3.417. It turns a column
    // into an index: column 4 gives 0.583 and so index 0, column 552 gives 548.583 and so index
    // 548, the centre.
    EXPECT_NEAR(bell.curveBeginOffset(), 3.417, kTolerance);
    EXPECT_NEAR(bell.at(0).x(), 4.417, kTolerance);
    EXPECT_GE(std::fabs(bell.at(0).y()), 0.1);
    EXPECT_LT(bell.at(0).y(), 0.11);
    EXPECT_NEAR(bell.at(548).x(), 552.417, kTolerance);
    EXPECT_NEAR(bell.at(548).y(), 6.0, kTolerance);
    EXPECT_NEAR(bell.at(995).x(), 999.417, kTolerance);
    // The right side repeats the gains of the left side, so the pairs agree exactly and not just
    // closely. It ends at k = 447, because k = 448 would lie at 1000.417, beyond the width.
    for (int k = 1; k <= 447; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(bell.at(548 + k).x(), bell.at(548).x() + k);
        EXPECT_DOUBLE_EQ(bell.at(548 + k).y(), bell.at(548 - k).y());
    }
    EXPECT_NEAR(bell.valueAtX(552), 6.0, kTolerance);
    EXPECT_EQ(bell.valueAtX(3), 0.0f);
    EXPECT_FLOAT_EQ(bell.valueAtX(4), static_cast<float>(bell.at(0).y()));
    // 1000 - 3.417 = 996.583 leads to index 996, one past the last point, and such columns count
    // as 0 dB.
    EXPECT_EQ(bell.valueAtX(1000), 0.0f);

    sumOnly();
    QList<double> columns;
    // The sum stands on whole columns while the points do not: the point at 4.417 serves column 4
    // and the one at 999.417 serves column 999.
    for (int x = 4; x <= 999; ++x)
        columns << x;
    EXPECT_EQ(xsOf(model.totalCurve()), columns);
    // The bell leaves columns 0 and 1000 without a value. Both ends are added with the row of
    // their neighbour, so the 996 points become 998 and the line spans the full width.
    model.ensureCurveHasStartAndEndPoints();
    const QVector<QPointF>& total = model.totalCurve();
    ASSERT_EQ(total.size(), 998);
    EXPECT_EQ(total.first(), QPointF(0, total.at(1).y()));
    EXPECT_EQ(total.last(), QPointF(1000, total.at(996).y()));
    // Rows grow downwards, so the smallest y is the peak of the curve.
    const auto lowest = std::min_element(total.cbegin(), total.cend(),
                                         [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    EXPECT_NEAR(lowest->y(), 160.0, kTolerance);
    EXPECT_EQ(lowest->x(), 552.0);
}

TEST_F(EqGraphModelTest, EachBandShapeHasItsOwnWalk)
{
    struct Case
    {
        const char* name;
        int shape;
        int frequency;
        double gain;
        double q;
        int count;
        double firstX;
        double lastX;
        double offset;
    };
    // One point per column ties the numbers together: the high shelf has 1000 - 592 + 1 = 409
    // points, and the narrow cut reaches 320 columns to each side of 552.417, which makes 641. The
    // offset is the first x less one but not below 0, so a first x of 0.835 gives 0.
    const Case cases[] = {
        {"bell cut by the left edge", EqualiserBand::BellCurve, 20, 6, 0.71, 653, 0.835, 652.835, 0},
        {"low shelf", EqualiserBand::LowShelf, 100, -6, 0.71, 505, 0, 504, 0},
        {"high shelf", EqualiserBand::HighShelf, 10000, 4, 0.71, 409, 592, 1000, 591},
        {"narrow cut", EqualiserBand::BellCurve, 1000, -12, 4, 641, 232.417, 872.417, 231.417},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EqBandPoints& points = shapeBand(c.shape, c.frequency, c.gain, c.q);
        ASSERT_EQ(points.size(), c.count);
        EXPECT_NEAR(points.at(0).x(), c.firstX, kTolerance);
        EXPECT_NEAR(points.at(c.count - 1).x(), c.lastX, kTolerance);
        EXPECT_NEAR(points.curveBeginOffset(), c.offset, kTolerance);
        // An assertion ends the loop at the first gap, where an expectation could report hundreds
        // of them.
        for (int i = 1; i < c.count; ++i)
            ASSERT_NEAR(points.at(i).x() - points.at(i - 1).x(), 1.0, 1e-4) << i;
    }

    // The cut bell: 105 points walked down to the edge, 104 mirrored, then walked right.
    EqBandPoints& cut = shapeBand(EqualiserBand::BellCurve, 20, 6, 0.71);
    EXPECT_NEAR(cut.at(104).y(), 6.0, kTolerance);
    EXPECT_NEAR(cut.at(208).x(), 208.835, kTolerance);
    // Point 208 mirrors point 0 around the centre at 104. Further right there is no left point to
    // copy, so the remaining 444 gains are calculated, and they go on falling until 0.1 dB.
    EXPECT_DOUBLE_EQ(cut.at(208).y(), cut.at(0).y());
    EXPECT_LT(cut.at(209).y(), cut.at(208).y());
    EXPECT_GE(cut.at(652).y(), 0.1);

    // The fixture has a single band, so this call reshapes the set that cut refers to as well.
    // Results have to be read before the next shapeBand().
    EqBandPoints& shelf = shapeBand(EqualiserBand::LowShelf, 100, -6, 0.71);
    EXPECT_NEAR(shelf.at(0).y(), -6.0, kTolerance);
    EXPECT_NEAR(shelf.valueAtX(0), -6.0, kTolerance);

    // Created after the earlier shapes, so that the count of 3 belongs to the loop below. A
    // calculation without any points is announced too, otherwise the old curve would stay in the
    // sum.
    QSignalSpy announced(model.bandPoints().at(0), &EqGraphPoints::pointsChanged);
    for (int shape : {0, 4, 7}) {
        EqBandPoints& none = shapeBand(shape, 1000, 6, 0.71);
        EXPECT_EQ(none.size(), 0) << shape;
    }
    EXPECT_EQ(announced.count(), 3);
}

TEST_F(EqGraphModelTest, PassFiltersFallBySecondOrderSlopes)
{
    FakePassband* passband = equaliser.fakePassband();
    passband->setHighPassFilterFrequency(100);
    passband->setLowPassFilterFrequency(10000);
    EqPassFilterPoints& highPass = *model.highPassPoints();
    EqPassFilterPoints& lowPass = *model.lowPassPoints();
    ASSERT_EQ(model.passFilterPoints(), (QList<EqPassFilterPoints*>{&highPass, &lowPass}));
    EXPECT_EQ(highPass.mode(), EqPassFilterPoints::HighPassFilter);
    EXPECT_EQ(lowPass.mode(), EqPassFilterPoints::LowPassFilter);

    // 100 Hz lies at 1000 * ln(12.5) / ln(6250) = 288.974.
    EXPECT_NEAR(highPass.xForFrequency(), 288.974, kTolerance);
    // -3.0103 dB is 10 * log10(1/2), half the power, and is met at the exact fractional column.
    // Column 289 lies 0.026 further into the passed range and so loses slightly less.
    EXPECT_NEAR(highPass.calculateHighPassFilter(highPass.xForFrequency()), -3.0103, kTolerance);
    EXPECT_NEAR(highPass.calculateHighPassFilter(289), -3.0074, kTolerance);
    EXPECT_NEAR(highPass.calculateHighPassFilter(0), -63.30, 0.01);
    EXPECT_NEAR(lowPass.xForFrequency(), 815.861, kTolerance);
    EXPECT_NEAR(lowPass.calculateLowPassFilter(lowPass.xForFrequency()), -3.0103, kTolerance);

    // Off or on, the points are there.
    passband->setHighPassFilterEnabled(false);
    sumOnly();
    // Filter points stand on whole columns: 0 to 363 are 364 points, 742 to 1000 are 259. Both
    // curves run about 74 columns past their cutoff before they end.
    ASSERT_EQ(highPass.size(), 364);
    EXPECT_EQ(highPass.at(0).x(), 0.0);
    EXPECT_EQ(highPass.at(363).x(), 363.0);
    EXPECT_EQ(highPass.curveBeginOffset(), 0.0f);
    ASSERT_EQ(lowPass.size(), 259);
    EXPECT_EQ(lowPass.at(0).x(), 742.0);
    EXPECT_EQ(lowPass.at(258).x(), 1000.0);
    EXPECT_EQ(lowPass.curveBeginOffset(), 741.0f);

    // Without the high-pass filter, its columns are in the filter curve only. The bands are
    // flat, so the total shows 0 dB there.
    auto rowAt = [](const QVector<QPointF>& curve, double x) {
        for (const QPointF& point : curve) {
            if (point.x() == x)
                return point.y();
        }
        return std::numeric_limits<double>::quiet_NaN();
    };
    const float lowPassAt800 = lowPass.valueAtX(800);
    // About -63 dB is far outside the range, so both sides of this comparison come to the lower
    // limit, row 443.
    EXPECT_NEAR(rowAt(model.passFilterCurve(), 0), EqUtil::yCoordinateForGain(highPass.valueAtX(0), kHeight, 22, -22),
                kTolerance);
    EXPECT_NEAR(rowAt(model.totalCurve(), 0), 220.0, kTolerance);
    EXPECT_TRUE(std::isnan(rowAt(model.activePassFilterCurve(), 0)));
    EXPECT_NEAR(rowAt(model.activePassFilterCurve(), 800), EqUtil::yCoordinateForGain(lowPassAt800, kHeight, 22, -22),
                kTolerance);
    // The low-pass set counts its points from column 741 on.
    EXPECT_EQ(model.passFilterCurve().size(), 364 + 259);
    EXPECT_EQ(model.activePassFilterCurve().size(), 259);

    passband->setHighPassFilterEnabled(true);
    sumOnly();
    EXPECT_NEAR(rowAt(model.totalCurve(), 0), EqUtil::yCoordinateForGain(highPass.valueAtX(0), kHeight, 22, -22),
                kTolerance);
    EXPECT_EQ(model.activePassFilterCurve().size(), 364 + 259);
}

TEST_F(EqGraphModelTest, FiltersAddToTheBandsOnlyWhereEnabled)
{
    equaliser.fakePassband()->setHighPassFilterFrequency(100);
    equaliser.band(0)->setShape(EqualiserBand::LowShelf);
    equaliser.band(0)->setFrequency(100);
    equaliser.band(0)->setGain(-6);
    model.bandPoints().at(0)->calculateBandPoints();
    sumOnly();
    // Gains are added in dB before the sum is turned into a row. Adding rows instead would count
    // the zero line twice.
    const float expected = model.bandPoints().at(0)->valueAtX(50) + model.highPassPoints()->valueAtX(50);
    // Both curves begin at column 0, so here the index in the list equals the column.
    ASSERT_EQ(model.totalCurve().at(50).x(), 50.0);
    EXPECT_FLOAT_EQ(static_cast<float>(model.totalCurve().at(50).y()),
                    EqUtil::yCoordinateForGain(expected, kHeight, 22, -22));

    equaliser.fakePassband()->setHighPassFilterEnabled(false);
    // Only the sum is renewed. The enabled state is looked at while summing, and the points of the
    // filter stay as they were.
    model.updateTotalCalculation();
    EXPECT_FLOAT_EQ(static_cast<float>(model.totalCurve().at(50).y()),
                    EqUtil::yCoordinateForGain(model.bandPoints().at(0)->valueAtX(50), kHeight, 22, -22));
}

TEST_F(EqGraphModelTest, PointsOutsideTheListReadAsZero)
{
    EqBandPoints& bell = shapeBand(EqualiserBand::BellCurve, 1000, 6, 0.71);
    // The two indexes next to the valid range. The capture is made anew in each round, so each
    // read has to log exactly one warning of its own.
    for (int index : {-1, bell.size()}) {
        SCOPED_TRACE(index);
        LogCapture log;
        EXPECT_EQ(bell.at(index), QPointF(0, 0));
        ASSERT_EQ(log.messages(QtWarningMsg).size(), 1);
        EXPECT_TRUE(log.messages(QtWarningMsg).first().contains("Index out of range"));
        EXPECT_TRUE(log.messages(QtWarningMsg).first().contains("at("));
    }
    EXPECT_EQ(bell.valueAtX(-5), 0.0f);
    EXPECT_EQ(bell.valueAtX(3), 0.0f);
    EXPECT_EQ(bell.valueAtX(999 + 1), 0.0f);
    // Column 999 is the last with a point: 999 - 3.417 = 995.583 gives index 995 of 996 points.
    EXPECT_NE(bell.valueAtX(999), 0.0f);
}

TEST_F(EqGraphModelTest, BurstOfChangesGivesOneCalculationAndOneUpdate)
{
    // Let the chain started by binding the equaliser run out first.
    QSignalSpy graph(&model, &EqGraphModel::graphChanged);
    ASSERT_TRUE(graph.wait(kWaitMs));
    // Leaves time for a late second update, which would otherwise be counted among those of the
    // burst.
    QTest::qWait(30);
    graph.clear();

    EqBandPoints& points = *model.bandPoints().at(0);
    QSignalSpy calculated(&points, &EqGraphPoints::pointsChanged);
    // The set does not hand out its timer, so it is looked up as a child object.
    auto* timer = points.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(timer, nullptr);
    FakeEqualiserBand* band = equaliser.band(0);
    band->setGain(1);
    ASSERT_TRUE(points.calculationScheduled());
    // A running timer is not restarted: the first change of a burst sets the time.
    const int timerId = timer->timerId();
    for (int i = 2; i <= 10; ++i)
        band->setGain(i);
    // A QTimer that is started again gets a new id, so an equal id shows that it kept running.
    // Restarting would let a steady stream of changes put off the calculation without end.
    EXPECT_EQ(timer->timerId(), timerId);
    // A band change schedules the set of that band and leaves the filter sets alone.
    EXPECT_FALSE(model.highPassPoints()->calculationScheduled());

    ASSERT_TRUE(QTest::qWaitFor([&] { return graph.count() == 1; }, kWaitMs));
    // The wait above returns at the first signal. A surplus second one could show only after some
    // more time in the event loop.
    QTest::qWait(30);
    EXPECT_EQ(calculated.count(), 1);
    EXPECT_EQ(graph.count(), 1);
    EXPECT_FALSE(points.calculationScheduled());
    EXPECT_FALSE(model.updateScheduled());
    // The band is read when the timer fires, so the curve has the last gain of the burst, 10, and
    // not the 1 that started the timer.
    EXPECT_NEAR(points.valueAtX(552), 10.0, kTolerance);

    // Direct children only, because the point sets are children of the model and bring timers of
    // their own, which a deeper search could return instead.
    auto* updateTimer = model.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(updateTimer, nullptr);
    model.scheduleUpdateGraph();
    const int updateTimerId = updateTimer->timerId();
    model.scheduleUpdateGraph();
    EXPECT_EQ(updateTimer->timerId(), updateTimerId);
}

TEST_F(EqGraphModelTest, SameOrNullEqualiserChangesNothing)
{
    const QList<EqBandPoints*> before = model.bandPoints();
    QSignalSpy changed(&model, &EqGraphModel::eqModelChanged);
    model.setEqModel(&equaliser);
    // Null is ignored and does not unbind the equaliser.
    model.setEqModel(nullptr);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(model.eqModel(), &equaliser);
    EXPECT_EQ(model.bandPoints(), before);
    // One band set and two filter sets. A higher number would mean that the calls above had built
    // new sets beside the old ones.
    EXPECT_EQ(model.findChildren<EqGraphPoints*>().size(), 3);
}

TEST_F(EqGraphModelTest, NewEqualiserReplacesEveryPointSet)
{
    FakeEqualiser four(4);
    QPointer<EqBandPoints> old = model.bandPoints().at(0);
    QSignalSpy changed(&model, &EqGraphModel::eqModelChanged);
    model.setEqModel(&four);
    EXPECT_EQ(changed.count(), 1);
    // Read straight after the call, with no event loop in between, so the old sets are deleted at
    // once and not later.
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(model.updateScheduled());

    ASSERT_EQ(model.bandPoints().size(), 4);
    QList<EqGraphPoints*> expected;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(model.bandPoints().at(i)->band(), four.band(i));
        expected << model.bandPoints().at(i);
    }
    ASSERT_EQ(model.passFilterPoints().size(), 2);
    EXPECT_EQ(model.highPassPoints(), model.passFilterPoints().at(0));
    EXPECT_EQ(model.lowPassPoints(), model.passFilterPoints().at(1));
    EXPECT_EQ(model.highPassPoints()->passband(), four.passband());
    expected << model.highPassPoints() << model.lowPassPoints();
    // Children in the order they were made: the bands, then high-pass, then low-pass.
    EXPECT_EQ(model.findChildren<EqGraphPoints*>(QString(), Qt::FindDirectChildrenOnly), expected);
    // The size was given to the model before this equaliser came, so the model has to pass it on
    // to each set it makes.
    for (EqGraphPoints* points : expected) {
        EXPECT_EQ(points->width(), kWidth);
        EXPECT_EQ(points->height(), kHeight);
        EXPECT_NEAR(points->octaveInterval(), 0.0087403, 1e-7);
        EXPECT_TRUE(points->calculationScheduled());
    }
    // The cutoff column is known at once, while the points themselves still wait for the timer.
    EXPECT_NEAR(model.highPassPoints()->xForFrequency(),
                model.xCoordinateForFrequency(FakeEqualiser::SilentHighPass, kWidth, 50000, 8), kTolerance);

    // A new size reaches every set.
    QSignalSpy widthChanged(&model, &EqGraphModel::widthChanged);
    model.setWidth(500);
    // Setting the same width again must stay silent, so the spy counts one signal for two calls.
    model.setWidth(500);
    EXPECT_EQ(widthChanged.count(), 1);
    for (EqGraphPoints* points : expected)
        EXPECT_EQ(points->width(), 500.0f);
    model.setHeight(240);
    for (EqGraphPoints* points : expected)
        EXPECT_EQ(points->height(), 240.0f);
}

TEST_F(EqGraphModelTest, DeletedEqualiserLeavesNoDanglingBands)
{
    {
        FakeEqualiser shortLived(2);
        model.setEqModel(&shortLived);
        // Leaves a calculation pending for a band that is gone at the closing brace. The timers
        // then run in settle() without an equaliser to read.
        shortLived.band(1)->setGain(6);
    }
    EXPECT_EQ(model.eqModel(), nullptr);
    settle();
    EXPECT_EQ(model.totalCurve(), flatLine());
}

TEST(EqGraphSimplifyTest, PointsNearTheLineThroughTheirNeighboursAreDropped)
{
    const QVector<QPointF> four = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    // Four points are too few to be thinned and come back unchanged, even on a straight line.
    EXPECT_EQ(EqGraphModel::simplifyCurve(four), four);

    const QVector<QPointF> line = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    // Every second point is a candidate: (1, 1) is held against the line from (0, 0) to (2, 2),
    // and (2, 2) stays as the start of the next step.
    EXPECT_EQ(EqGraphModel::simplifyCurve(line), (QVector<QPointF>{{0, 0}, {2, 2}, {4, 4}}));

    // The middle point of each pair is measured against the line through its neighbours.
    const QVector<QPointF> kept = {{0, 0}, {1, 0.11}, {2, 0}, {3, 0}, {4, 0}};
    EXPECT_EQ(EqGraphModel::simplifyCurve(kept), (QVector<QPointF>{{0, 0}, {1, 0.11}, {2, 0}, {4, 0}}));
    const QVector<QPointF> dropped = {{0, 0}, {1, 0.09}, {2, 0}, {3, 0}, {4, 0}};
    EXPECT_EQ(EqGraphModel::simplifyCurve(dropped), (QVector<QPointF>{{0, 0}, {2, 0}, {4, 0}}));

    // A line through two equal points is no line: the middle point goes.
    const QVector<QPointF> degenerate = {{0, 0}, {5, 5}, {0, 0}, {1, 0}, {2, 0}};
    EXPECT_EQ(EqGraphModel::simplifyCurve(degenerate), (QVector<QPointF>{{0, 0}, {0, 0}, {2, 0}}));

    // Dropping repeats until nothing more goes: 9 collinear points end as their two ends
    // and the middle.
    QVector<QPointF> long_;
    for (int i = 0; i < 9; ++i)
        long_ << QPointF(i, 2 * i);
    // The first round leaves x = 0, 2, 4, 6, 8 and the second 0, 4, 8. Three points are below the
    // size that is thinned, which ends the process.
    EXPECT_EQ(EqGraphModel::simplifyCurve(long_), (QVector<QPointF>{{0, 0}, {4, 8}, {8, 16}}));
    // Odd leftovers stay: six points keep the last two.
    const QVector<QPointF> six = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    EXPECT_EQ(EqGraphModel::simplifyCurve(six), (QVector<QPointF>{{0, 0}, {2, 0}, {4, 0}, {5, 0}}));
}

TEST_F(EqGraphModelTest, UpdatedCurvesAreSimplifiedAndKeepTheirShape)
{
    shapeBand(EqualiserBand::BellCurve, 1000, 6, 0.71);
    QSignalSpy graph(&model, &EqGraphModel::graphChanged);
    settle();
    EXPECT_EQ(graph.count(), 1);
    const QVector<QPointF>& total = model.totalCurve();
    // 998 is the size of the same curve before thinning, as counted in the bell test.
    EXPECT_LT(total.size(), 998);
    EXPECT_GT(total.size(), 10);
    EXPECT_EQ(total.first().x(), 0.0);
    EXPECT_EQ(total.last().x(), 1000.0);
    // The flat top loses points, not height.
    const auto lowest = std::min_element(total.cbegin(), total.cend(),
                                         [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    // The point at the peak column may itself be dropped, so a neighbour counts as well: within
    // 0.05 rows and 5 columns.
    EXPECT_NEAR(lowest->y(), 160.0, 0.05);
    EXPECT_NEAR(lowest->x(), 552.0, 5.0);
    EXPECT_EQ(model.passFilterCurve(), flatLine());
}

} // namespace

namespace {

// The graph over the real equaliser facade and core block of a channel.
class EqGraphOverCoreTest : public EqualiserDynamicsFixture
{
protected:
    // The facade is created from core, so core has to stay declared before it; members are
    // initialised in the order of their declaration.
    EqGraphOverCoreTest()
        : core(coreEqualiser())
        , facade(equalisers.createEqualiserFor(core, &facadeParent))
    {
        // Flat bands at the start leave the curve to the one band a test changes.
        for (KestruneCore::IEqualiserBand* band : core->equaliserBands())
            band->setGain(0.0f);
        graph.setWidth(kWidth);
        graph.setHeight(kHeight);
        graph.setEqModel(facade);
    }

    // Waits for the graph to settle after the changes made so far.
    bool waitForGraph()
    {
        // The spy may start after the changes because they only start timers and the signal comes
        // from the event loop. With nothing pending, the call waits its full 2 seconds and returns
        // false.
        QSignalSpy changed(&graph, &EqGraphModel::graphChanged);
        return changed.wait(kWaitMs);
    }

    KestruneCore::IEqualiser* core;
    UserInterface::Equaliser* facade;
    EqGraphModel graph;
};

TEST_F(EqGraphOverCoreTest, CoreChangesReachTheCurvesThroughTheFacades)
{
    ASSERT_EQ(graph.bandPoints().size(), core->equaliserBands().size());
    KestruneCore::IEqualiserBand* band = core->equaliserBands().at(1);
    band->setBandType(KestruneCore::EqualiserBandType::Bell);
    band->setFrequency(1000);
    band->setQValue(0.71f);
    band->setGain(6.0f);
    core->passband()->setHighPassFilterFrequency(100.0f);
    core->passband()->setHighPassFilterEnabledStateTo(false);
    core->passband()->setLowPassFilterEnabledStateTo(false);
    ASSERT_TRUE(waitForGraph());
    // Lets an update that follows the first one finish, so that the curves below hold all the
    // changes.
    QTest::qWait(30);

    EXPECT_NEAR(graph.bandPoints().at(1)->valueAtX(552), 6.0, kTolerance);
    const QVector<QPointF>& total = graph.totalCurve();
    const auto lowest = std::min_element(total.cbegin(), total.cend(),
                                         [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    EXPECT_NEAR(lowest->y(), 160.0, 0.05);
    EXPECT_NEAR(graph.highPassPoints()->xForFrequency(), 288.974, kTolerance);
    EXPECT_EQ(graph.highPassPoints()->size(), 364);

    // Switched-off filters are drawn in the filter curve only.
    EXPECT_GT(graph.passFilterCurve().size(), 2);
    EXPECT_EQ(graph.activePassFilterCurve(), flatLine());
    core->passband()->setHighPassFilterEnabledStateTo(true);
    ASSERT_TRUE(waitForGraph());
    // Row 400 stands for -18 dB. At column 0 the high-pass lies far below that, so the curve
    // starts near the lower limit.
    EXPECT_GT(graph.activePassFilterCurve().first().y(), 400.0);
}

} // namespace
