/*
 * Checks the laws that turn control positions into decibels and back. The fader curve picks its
 * law by a type number, so its tests run tables of type, input and output through one object and
 * set the type before each row. The pot and meter curves have a single law each and leave the type
 * column unused. The last test reaches the curves through QML, where the engine has its own
 * object, apart from the shared C++ instance.
 */
#include "ui/scene/FaderResponseCurve.h"
#include "ui/scene/MeterResponseCurve.h"
#include "ui/scene/PotResponseCurve.h"

#include "tests/support/ui/QmlTestEngine.h"

#include <QQmlProperty>
#include <QSignalSpy>
#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Common::FaderResponseCurve;
using Common::MeterResponseCurve;
using Common::PotResponseCurve;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One row of a table. For conversion() in is a position and out decibels; for reverseConversion()
// it is the other way round.
struct LawCase
{
    int type;
    float in;
    float out;
};

TEST(FaderResponseCurveTest, ConversionFollowsTheLawOfItsType)
{
    // Type 0 goes on at the slope of its end segments: position 0 to 5 rises 90 dB, 18 a step, so
    // -1 gives -150 - 18 = -168. Type 1 spreads 24 dB over 511 steps and stops at its ends. Type 2
    // spreads 120 dB: position 100 gives -100 + 23.48 = -76.52, rounded to -77. NaN lands on the
    // lower end for types 1 and 2, and an unknown type gives 0.
    const LawCase cases[] = {
        // Channel-fader law, not clamped at either end.
        {0, 0.0f, -150.0f},
        {0, 5.0f, -60.0f},
        {0, 6.0f, -59.6f},
        {0, 400.0f, 0.0f},
        {0, 511.0f, 10.0f},
        {0, 600.0f, 18.72549f},
        {0, -1.0f, -168.0f},
        // Graphic-equaliser law.
        {1, 0.0f, -12.0f},
        {1, 255.5f, 0.0f},
        {1, 511.0f, 12.0f},
        {1, 700.0f, 12.0f},
        {1, kNaN, -12.0f},
        // Automixer weight law, whole decibels.
        {2, 0.0f, -100.0f},
        {2, 100.0f, -77.0f},
        {2, 510.0f, 20.0f},
        {2, 511.0f, 20.0f},
        {2, -50.0f, -100.0f},
        {2, kNaN, -100.0f},
        // No law.
        {3, 400.0f, 0.0f},
        {-1, 400.0f, 0.0f},
    };
    FaderResponseCurve curve;
    for (const LawCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", position " << c.in);
        curve.setType(c.type);
        // The one-argument form uses the type set just before; the other form is given the same
        // type explicitly and must agree.
        EXPECT_FLOAT_EQ(curve.conversion(c.in), c.out);
        EXPECT_FLOAT_EQ(curve.conversion(c.in, static_cast<FaderResponseCurve::ResponseCurveType>(c.type)),
                        c.out);
    }
}

TEST(FaderResponseCurveTest, ReverseConversionFollowsTheLawOfItsType)
{
    // Type 0 is not clamped in this direction either: -200 dB is 50 below -150, and -50 / 18 =
    // -2.78. Types 1 and 2 end at positions 0 and 511.
    const LawCase cases[] = {
        {0, 0.0f, 400.0f},
        {0, -200.0f, -2.7777777f},
        {0, 10.0f, 511.0f},
        {0, -150.0f, 0.0f},
        {1, 20.0f, 511.0f},
        {1, 0.0f, 255.5f},
        {1, -20.0f, 0.0f},
        {1, kNaN, 0.0f},
        {2, -100.0f, 0.0f},
        {2, 20.0f, 511.0f},
        {2, -77.0f, 98.0f},  // not rounded: 97.9416...
        {2, kNaN, 0.0f},
        {3, 0.0f, 0.0f},
        {-1, 0.0f, 0.0f},
    };
    FaderResponseCurve curve;
    for (const LawCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", dB " << c.in);
        curve.setType(c.type);
        EXPECT_NEAR(curve.reverseConversion(c.in), c.out, 0.06f);
    }
    // The tolerance above would also accept a rounded 98, as 98 - 97.9416 is only 0.0584. This
    // comparison is what proves that the reverse law keeps its fraction.
    curve.setType(FaderResponseCurve::AmmWeightCurve);
    EXPECT_NE(curve.reverseConversion(-77.0f), std::round(curve.reverseConversion(-77.0f)));
}

TEST(FaderResponseCurveTest, BreakpointsOfTheDefaultLawRoundTripExactly)
{
    const FaderResponseCurve curve;
    // The comparison is exact, without the tolerance of the table above, so neither direction may
    // lose a bit at these positions.
    for (float p : {5.0f, 30.0f, 70.0f, 190.0f, 260.0f, 320.0f, 400.0f, 460.0f, 511.0f}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(curve.reverseConversion(curve.conversion(p)), p);
    }
}

TEST(FaderResponseCurveTest, CalculateOffsetMovesFromTheNearestWholeStep)
{
    FaderResponseCurve curve;
    // The decibels become a position, the position is rounded, the offset is added in steps and
    // the sum is converted back: -60 dB is position 5, plus 1 is 6, which is -59.6 dB.
    EXPECT_FLOAT_EQ(curve.calculateOffset(-60.0f, 1.0f), -59.6f);
    EXPECT_FLOAT_EQ(curve.calculateOffset(0.0f, 0.0f), 0.0f);
    // Only the start is rounded, not the offset: 400 - 2.5 stays 397.5.
    EXPECT_FLOAT_EQ(curve.calculateOffset(0.0f, -2.5f), curve.conversion(397.5f));
    // -59.7 dB is position 5.75: it snaps to step 6.
    EXPECT_FLOAT_EQ(curve.calculateOffset(-59.7f, 0.0f), -59.6f);
    // -59.8 dB is position 5.5: halves go away from zero.
    EXPECT_FLOAT_EQ(curve.calculateOffset(-59.8f, 0.0f), -59.6f);

    // The current type applies: the graphic-EQ law has 511/24 steps per dB.
    curve.setType(FaderResponseCurve::GraphicEqualiserCurve);
    // 0 dB is position 255.5 here and rounds up to 256, so even an offset of zero moves the value,
    // to about 0.023 dB.
    EXPECT_FLOAT_EQ(curve.calculateOffset(0.0f, 0.0f), curve.conversion(256.0f));
    // 511 + 10 lies past the end, where this law stays at 12 dB.
    EXPECT_FLOAT_EQ(curve.calculateOffset(12.0f, 10.0f), 12.0f);
}

TEST(FaderResponseCurveTest, SetTypeSignalsAndTheSharedCurveStaysDefault)
{
    FaderResponseCurve curve;
    EXPECT_EQ(curve.type(), 0);
    // The signal belongs to the interface class. The spy has to exist before the type is set,
    // since it counts only what is emitted after its creation.
    QSignalSpy typeChanged(&curve, &Common::IResponseCurve::typeChanged);
    curve.setProperty("type", 2);
    EXPECT_EQ(curve.type(), 2);
    EXPECT_EQ(typeChanged.count(), 1);
    EXPECT_EQ(curve.property("maximum").toInt(), 511);
    EXPECT_EQ(curve.property("minimum").toInt(), 0);

    // There is one shared object, so a setType() on it would reach the other users of instance().
    // The change made to the local curve above must not show here.
    FaderResponseCurve& shared = FaderResponseCurve::instance();
    EXPECT_EQ(&shared, &FaderResponseCurve::instance());
    EXPECT_EQ(shared.parent(), nullptr);
    EXPECT_EQ(shared.type(), FaderResponseCurve::DefaultCurve);
}

TEST(PotResponseCurveTest, FollowsTheFaderLawUpToZeroDbThenRisesToEleven)
{
    const PotResponseCurve pot;
    const FaderResponseCurve fader;
    // Above 400 the law rises 0.1 dB a step up to 450 and 0.12 dB a step up to 500, then stays at
    // 11: 475 gives 5 + 25 * 0.12 = 8.
    const LawCase cases[] = {
        {0, 420.0f, 2.0f},  {0, 475.0f, 8.0f},  {0, 510.0f, 11.0f}, {0, 450.0f, 5.0f},
        {0, 500.0f, 11.0f}, {0, 900.0f, 11.0f}, {0, 400.0f, 0.0f},
    };
    for (const LawCase& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(pot.conversion(c.in), c.out);
    }
    for (float p : {0.0f, 6.0f, 100.0f, 320.0f})
        EXPECT_EQ(pot.conversion(p), fader.conversion(p)) << p;

    // Position 500 is the last that can round trip. The law is flat beyond it, so 510 gives 11 dB
    // and comes back as 500.
    for (float p : {0.0f, 5.0f, 190.0f, 400.0f, 420.0f, 450.0f, 475.0f, 500.0f})
        EXPECT_FLOAT_EQ(pot.reverseConversion(pot.conversion(p)), p) << p;
    EXPECT_FLOAT_EQ(pot.reverseConversion(20.0f), 500.0f);
}

TEST(MeterResponseCurveTest, HalfADecibelAStepBetween135And255)
{
    const MeterResponseCurve meter;
    // Position 201 is 54 steps below 255, so it gives -27 dB. Positions outside the range take the
    // value of the nearer end, and NaN that of the lower end.
    const LawCase conversions[] = {
        {0, 100.0f, -60.0f}, {0, 135.0f, -60.0f}, {0, 201.0f, -27.0f},
        {0, 255.0f, 0.0f},   {0, 300.0f, 0.0f},   {0, kNaN, -60.0f},
    };
    for (const LawCase& c : conversions)
        EXPECT_FLOAT_EQ(meter.conversion(c.in), c.out) << c.in;

    // -12.5 dB is 25 half-decibel steps below the top: 255 - 25 = 230.
    const LawCase reverses[] = {
        {0, 6.0f, 255.0f},    {0, 0.0f, 255.0f},   {0, -90.0f, 135.0f},
        {0, -12.5f, 230.0f},  {0, -60.0f, 135.0f}, {0, kNaN, 135.0f},
    };
    for (const LawCase& c : reverses)
        EXPECT_FLOAT_EQ(meter.reverseConversion(c.in), c.out) << c.in;
}

TEST(ResponseCurveQmlTest, SingletonsAreOwnObjectsOfTheirEngine)
{
    QmlTestEngine engine;
    QObject* root = engine.load(R"(
        import QtQml 2.15
        import Kestrune.ResponseCurves 1.0
        QtObject {
            property var fader: FaderResponseCurve
            property real six: FaderResponseCurve.conversion(6)
            property int maximum: FaderResponseCurve.maximum
            property real meter: MeterResponseCurve.reverseConversion(-12.5)
            property int graphicEq: FaderResponseCurve.GraphicEqualiserCurve
            function switchLaw() { FaderResponseCurve.type = 1 }
        })");
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->property("six").toFloat(), -59.6f);
    EXPECT_EQ(root->property("maximum").toInt(), 511);
    EXPECT_FLOAT_EQ(root->property("meter").toFloat(), 230.0f);
    EXPECT_EQ(root->property("graphicEq").toInt(), 1);

    // The cast gives null if the property holds some other type, so the pointer is checked before
    // use.
    auto* singleton = qvariant_cast<FaderResponseCurve*>(root->property("fader"));
    ASSERT_NE(singleton, nullptr);
    EXPECT_NE(singleton, &FaderResponseCurve::instance());
    // The law is switched only after the values above were read, because six relies on type 0. A
    // failed call would leave the type at 0 and fail the next line.
    QMetaObject::invokeMethod(root, "switchLaw");
    EXPECT_EQ(singleton->type(), 1);
    // The change made from QML stays with the engine's object; C++ users of the shared curve keep
    // the default law.
    EXPECT_EQ(FaderResponseCurve::instance().type(), 0);

    // The pot law is for C++ only.
    EXPECT_EQ(engine.errorsOf(R"(
        import QtQml 2.15
        import Kestrune.ResponseCurves 1.0
        QtObject { property QtObject pot: PotResponseCurve {} })"),
              QStringList{QStringLiteral("PotResponseCurve is not a type")});
}

} // namespace
