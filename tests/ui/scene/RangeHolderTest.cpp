/*
 * Pins down the numeric limits that C++ and QML share. The first two tests read enumerators,
 * through the meta-objects and as C++ constants, and tie the fader and meter limits to the
 * response curves. The next two create the holders as objects, read their float properties and
 * call the singleton providers without an engine. The QML tests then read a selection of the same
 * limits through Kestrune.Ranges and check that a holder cannot be declared as an element. A limit
 * that is changed on purpose may therefore need changing in several of these tests.
 */
#include "ui/scene/CompressorRange.h"
#include "ui/scene/DelayRange.h"
#include "ui/scene/EffectRange.h"
#include "ui/scene/EqRange.h"
#include "ui/scene/FaderRange.h"
#include "ui/scene/FaderResponseCurve.h"
#include "ui/scene/GainRange.h"
#include "ui/scene/GateRange.h"
#include "ui/scene/GraphicEQRange.h"
#include "ui/scene/LedRange.h"
#include "ui/scene/MeterRange.h"
#include "ui/scene/MeterResponseCurve.h"
#include "ui/scene/MeterTimings.h"
#include "ui/scene/TubeRange.h"

#include "tests/support/ui/QmlTestEngine.h"
#include "tests/ui/scene/MetaObjectExpectations.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

TEST(RangeHolderTest, EnumerationHoldersCarryExactlyTheirLimits)
{
    // The enumeration and its keys are given as strings, so the compiler does not notice when one
    // is renamed; the strings here have to follow.
    expectEnumeration(FaderRange::staticMetaObject, "FaderValues",
                      {{"MinValue", 0}, {"MaxValue", 511}, {"Range", 511}});
    expectEnumeration(GainRange::staticMetaObject, "GainValues",
                      {{"MinValue", -150}, {"MaxValue", 10}, {"Range", 160}});
    // Positions and decibels share this enumeration: 135 to 255 are positions, -60 to 0 are
    // decibels. The 120 steps cover 60 dB, half a decibel each, so position 219 lies at (219 -
    // 255) / 2 = -18 dB on the meter law.
    expectEnumeration(MeterRange::staticMetaObject, "MeterValues",
                      {{"MinValue", 135},
                       {"MaxValue", 255},
                       {"Range", 120},
                       {"MinDbValue", -60},
                       {"MaxDbValue", 0},
                       {"MinGrDbValue", 219},
                       {"MaxDynEqValue", 255},
                       {"MinDynEqValue", 219}});
    expectEnumeration(GraphicEQRange::staticMetaObject, "_GraphicEqRange",
                      {{"MinGain", -12}, {"MaxGain", 12}});
    expectEnumeration(TubeRange::staticMetaObject, "TubeRanges",
                      {{"MinBiasValue", 0},
                       {"MaxBiasValue", 6},
                       {"MinDriveValue", 0},
                       {"MaxDriveValue", 50}});
    expectEnumeration(EffectRange::staticMetaObject, "_EffectRanges",
                      {{"MinEarlyReflections", -150}, {"MaxEarlyReflections", 0}});
    expectEnumeration(LedRange::staticMetaObject, "LedValues",
                      {{"MinValue", 0}, {"MaxValue", 255}, {"Range", 255}});
    // The visual limits reach past the plain ones, 8 below 20 and 50000 above 20000. The visual
    // gain of 22 likewise leaves 4 beyond the MaxBandGain of 18, which the same class holds as a
    // float property.
    expectEnumeration(EqRange::staticMetaObject, "EqValues",
                      {{"MinFrequency", 20},
                       {"MaxFrequency", 20000},
                       {"VisualMinFrequency", 8},
                       {"VisualMaxFrequency", 50000},
                       {"VisualMinGain", -22},
                       {"VisualMaxGain", 22}});
}

TEST(RangeHolderTest, RangesAgreeWithTheirBoundsAndTheLaws)
{
    // Range is the distance between the bounds, not the number of whole values: for the gain it is
    // 10 - (-150) = 160, although 161 whole values fit.
    EXPECT_EQ(FaderRange::Range, FaderRange::MaxValue - FaderRange::MinValue);
    EXPECT_EQ(GainRange::Range, GainRange::MaxValue - GainRange::MinValue);
    EXPECT_EQ(MeterRange::Range, MeterRange::MaxValue - MeterRange::MinValue);
    EXPECT_EQ(LedRange::Range, LedRange::MaxValue - LedRange::MinValue);

    // Enumerators and curves are compared directly, so a limit moved on one side only fails here.
    EXPECT_EQ(FaderRange::MaxValue, Common::FaderResponseCurve().maximum());
    EXPECT_EQ(FaderRange::MinValue, Common::FaderResponseCurve().minimum());
    const Common::MeterResponseCurve meter;
    // The ends have to convert exactly, 135 to -60 and 255 to 0; EXPECT_EQ leaves no room for
    // rounding.
    EXPECT_EQ(meter.conversion(MeterRange::MinValue), MeterRange::MinDbValue);
    EXPECT_EQ(meter.conversion(MeterRange::MaxValue), MeterRange::MaxDbValue);
}

TEST(RangeHolderTest, PropertyHoldersCarryConstantSinglePrecisionValues)
{
    // The f suffixes matter wherever the comparison is exact: 0.1f widened to double is about
    // 0.1000000015, which is not equal to 0.1.
    expectConstantFloats(MeterTimings(),
                         {{"MinIntervalTime", 0.001f},
                          {"MaxIntervalTime", 0.1f},
                          {"MinAttackTime", 0.002f},
                          {"MaxAttackTime", 0.1f},
                          {"MinReleaseTime", 0.1f},
                          {"MaxReleaseTime", 3.0f},
                          {"MinPeakHoldTime", 0.001f},
                          {"MaxPeakHoldTime", 10.0f}});
    expectConstantFloats(EqRange(),
                         {{"DynamicEqMinAttackTime", 0.0005f},
                          {"DynamicEqMaxAttackTime", 0.1f},
                          {"DynamicEqMinReleaseTime", 0.01f},
                          {"DynamicEqMaxReleaseTime", 10.0f},
                          {"DynamicEqMinRatio", 1.0f},
                          {"DynamicEqMaxRatio", 10.0f},
                          {"DynamicEqMinThreshold", -60.0f},
                          {"DynamicEqMaxThreshold", 0.0f},
                          {"MinBandGain", -18.0f},
                          {"MaxBandGain", 18.0f}});
    expectConstantFloats(CompressorRange(),
                         {{"MinThreshold", -60.0f},
                          {"MaxThreshold", 0.0f},
                          {"MaxAttackTime", 0.1f},
                          {"MinAttackTime", 0.0005f},
                          {"MaxReleaseTime", 5.0f},
                          {"MinReleaseTime", 0.005f},
                          {"MinMakeUpGain", 0.0f},
                          {"MaxMakeUpGain", 40.0f}});
    expectConstantFloats(GateRange(),
                         {{"MinAttackTime", 0.0005f},
                          {"MaxAttackTime", 0.1f},
                          {"MinHoldTime", 0.002f},
                          {"MaxHoldTime", 2.0f},
                          {"MinReleaseTime", 0.005f},
                          {"MaxReleaseTime", 5.0f}});
    expectConstantFloats(DelayRange(),
                         {{"InputDelayMinTime", 0.0f}, {"InputDelayMaxTime", 0.682f}});

    // Reads one limit by its getter and again by its property name. An unknown name would give an
    // invalid QVariant, whose toFloat() is 0, so the second line fails if the property is renamed.
    EXPECT_EQ(DelayRange().InputDelayMaxTime(), 0.682f);
    EXPECT_EQ(DelayRange().property("InputDelayMaxTime").toFloat(), 0.682f);
}

TEST(RangeHolderTest, SingletonProvidersMakeParentlessObjects)
{
    // Each provider has the signature QML asks of a singleton provider and is paired with the
    // meta-object its result must report.
    const std::pair<QObject* (*)(QQmlEngine*, QJSEngine*), const QMetaObject*> providers[] = {
        {&GateRange::gate_range_singleton_provider, &GateRange::staticMetaObject},
        {&DelayRange::delay_range_singleton_provider, &DelayRange::staticMetaObject},
        {&CompressorRange::dynamics_range_singleton_provider, &CompressorRange::staticMetaObject},
        {&MeterTimings::meter_timings_singleton_provider, &MeterTimings::staticMetaObject},
        {&EqRange::eq_range_singleton_provider, &EqRange::staticMetaObject},
    };
    for (const auto& [provider, metaObject] : providers) {
        SCOPED_TRACE(metaObject->className());
        // The providers hand out raw pointers, so the unique_ptr does the deleting. Both arguments
        // are null, which means a provider has to work without touching its engines.
        std::unique_ptr<QObject> first(provider(nullptr, nullptr));
        std::unique_ptr<QObject> second(provider(nullptr, nullptr));
        // Comparing meta-object pointers asks for exactly this class; an object of a derived
        // Q_OBJECT class would fail.
        EXPECT_EQ(first->metaObject(), metaObject);
        EXPECT_EQ(first->parent(), nullptr);
        // Both objects are still alive here, so equal addresses could not come from reused memory.
        // A QML engine owns the object its provider returns, so two engines must not receive the
        // same one.
        EXPECT_NE(first.get(), second.get());
    }
}

TEST(RangeHolderQmlTest, QmlReadsEnumeratorsAndSingletonProperties)
{
    QmlTestEngine engine;
    QObject* root = engine.load(R"(
        import QtQml 2.15
        import Kestrune.Ranges 1.0
        QtObject {
            property int faderMax: FaderRange.MaxValue
            property int gainRange: GainRange.Range
            property int meterMin: MeterRange.MinValue
            property int geqMax: GraphicEQRange.MaxGain
            property int drive: TubeRange.MaxDriveValue
            property int reflections: EffectRange.MinEarlyReflections
            property int led: LedRange.MaxValue
            property int visualMax: EqRange.VisualMaxFrequency
            property real bandGain: EqRange.MinBandGain
            property real makeUp: CompressorRange.MaxMakeUpGain
            property real hold: GateRange.MaxHoldTime
            property real delay: DelayRange.InputDelayMaxTime
            property real peakHold: MeterTimings.MaxPeakHoldTime
        })");
    // An assertion that stops the test, because root is dereferenced below.
    ASSERT_NE(root, nullptr);
    // A QML real is a double, so the delay is expected as the widened float 0.682f; the double
    // 0.682 would be too far off for EXPECT_DOUBLE_EQ. The other values are exact in both types.
    const std::pair<const char*, double> expected[] = {
        {"faderMax", 511},   {"gainRange", 160},   {"meterMin", 135},    {"geqMax", 12},
        {"drive", 50},       {"reflections", -150}, {"led", 255},        {"visualMax", 50000},
        {"bandGain", -18},   {"makeUp", 40},       {"hold", 2},         {"delay", 0.682f},
        {"peakHold", 10},
    };
    // A missing property would read as 0. No expected value is 0, so a misspelt name cannot pass
    // unnoticed.
    for (const auto& [name, value] : expected)
        EXPECT_DOUBLE_EQ(root->property(name).toDouble(), value) << name;
}

TEST(RangeHolderQmlTest, HoldersCannotBeCreatedFromQml)
{
    QmlTestEngine engine;
    // The messages are compared in full, including the comma that three of them carry. The last
    // five types are the ones whose providers are called above.
    const std::pair<const char*, const char*> refusals[] = {
        {"MeterRange", "Cannot create MeterRange object from QML"},
        {"FaderRange", "Cannot create FaderRange object from QML"},
        {"GainRange", "Cannot create GainRange, object from QML"},
        {"GraphicEQRange", "Cannot create GraphicEQRange, object from QML"},
        {"TubeRange", "Cannot create TubeRange, object from QML"},
        {"LedRange", "Cannot create LedRange object from QML"},
        {"EffectRange", "Cannot create EffectRange object from QML"},
        // Shadowed by their singletons, which QML cannot instantiate either.
        {"EqRange", "Element is not creatable."},
        {"CompressorRange", "Element is not creatable."},
        {"GateRange", "Element is not creatable."},
        {"DelayRange", "Element is not creatable."},
        {"MeterTimings", "Element is not creatable."},
    };
    for (const auto& [type, refusal] : refusals) {
        SCOPED_TRACE(type);
        // Builds a small document around the type, for example "QtObject { property QtObject
        // holder: MeterRange {} }", so that the refused element is the only thing wrong with it.
        const QByteArray qml = QByteArray("import QtQml 2.15\nimport Kestrune.Ranges 1.0\n"
                                          "QtObject { property QtObject holder: ")
                               + type + " {} }";
        // The whole list is compared, so a second error would fail the test as well.
        EXPECT_EQ(engine.errorsOf(qml), QStringList{QString::fromLatin1(refusal)});
    }
}

} // namespace
