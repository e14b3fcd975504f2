/*
 * Checks the effect script library by calling its functions from C++ and comparing the answers
 * with tables of expected values. The fixture loads a small QML object whose functions each
 * forward to one library function, and call() invokes them by name with an effect type or group as
 * a plain int. The tests then walk through delay classification, icons, colours and page files.
 * They share no state beyond the loaded object, which SetUp makes anew for each test.
 */
#include "tests/support/ui/ControlsTestEngine.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Effect.h"

#include <QColor>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

using Type = UserInterface::Effect::EffectType;
using Group = UserInterface::Effect::EffectGroupType;

// The script library through a small item that imports it, in the scene's engine (the
// library reads the registered effect enumerations and the scene's colours).
class EffectFunctionsTest : public ::testing::Test
{
protected:
    // A function of the imported library cannot be invoked from C++ directly, so the QtObject
    // wraps each one under the same name. A library function to be tested needs a wrapper here
    // first.
    void SetUp() override
    {
        m_root = m_engine.load(R"(
            import QtQuick 2.15
            import "qrc:/javascript/EffectFunctions.js" as EffectFunctions
            QtObject {
                function isDelay(type) { return EffectFunctions.isDelay(type); }
                function isSharcDelayModule(type) { return EffectFunctions.isSharcDelayModule(type); }
                function iconForGroup(group) { return EffectFunctions.iconForGroup(group); }
                function iconForType(type) { return EffectFunctions.iconForType(type); }
                function colorForType(type) { return EffectFunctions.colorForType(type); }
                function effectViewForType(type) { return EffectFunctions.effectViewForType(type); }
            }
        )");
        ASSERT_NE(m_root, nullptr);
    }

    // Untyped QML functions take and return QVariant, so both the argument and the result go
    // through one. If the invocation fails, the EXPECT reports it and the result stays an invalid
    // QVariant, which reads as false or as an empty string in the callers.
    QVariant call(const char* function, int value)
    {
        QVariant result;
        EXPECT_TRUE(QMetaObject::invokeMethod(m_root, function, Q_RETURN_ARG(QVariant, result),
                                              Q_ARG(QVariant, value)));
        return result;
    }

    ControlsTestEngine m_engine;
    QObject* m_root = nullptr;
};

// Walks the enumeration by number, both ends included, so a type added between None and
// TenTapDelay is checked too and has to be placed in the two conditions.
TEST_F(EffectFunctionsTest, OnlyTheThreeDelaysAreDelaysWhileEveryDelayEngineTypeNeedsAnEngine)
{
    for (int type = Type::None; type <= Type::TenTapDelay; ++type) {
        SCOPED_TRACE(type);
        const bool delay = type == Type::Delay_StereoDelay || type == Type::Delay_DiffuseDelay
                           || type == Type::Delay_StudioDelay;
        // The wider set: the three delays plus the flanger, the choruses and the ten-tap delay.
        // TenTapDelay is therefore true here but false for isDelay.
        const bool engine = delay || type == Type::Flanger || type == Type::Chorus_Guitar
                            || type == Type::Chorus_Piano || type == Type::Chorus_Vocal || type == Type::TenTapDelay;
        EXPECT_EQ(call("isDelay", type).toBool(), delay);
        EXPECT_EQ(call("isSharcDelayModule", type).toBool(), engine);
    }
}

TEST_F(EffectFunctionsTest, GroupsAndTypesHaveTheirIcons)
{
    // The row with 42 matches none of the groups listed above it and expects the general effects
    // icon, which the enhancer group also has.
    const std::pair<int, const char*> groups[] = {
        {Group::Group_None, "img/mainmenu/power"},    {Group::Group_Reverb, "img/fx/reverb"},
        {Group::Group_Delay, "img/fx/delay"},         {Group::Group_Enhancer, "img/mainmenu/fx"},
        {Group::Group_Chorus, "img/fx/chorus"},       {Group::Group_Flanger, "img/fx/flanger"},
        {Group::Group_Phaser, "img/fx/phaser"},       {Group::Group_StereoThicken, "img/fx/stereothicken"},
        {42, "img/mainmenu/fx"},
    };
    for (const auto& [group, icon] : groups) {
        SCOPED_TRACE(group);
        EXPECT_EQ(call("iconForGroup", group).toString(), QLatin1String(icon));
    }
    // Types are expected to take the icon of their group. TenTapDelay has the delay icon although
    // isDelay denies it, and 99 expects the same general icon as an unlisted group.
    const std::pair<int, const char*> types[] = {
        {Type::None, "img/mainmenu/power"},           {Type::Reverb_LargeHall, "img/fx/reverb"},
        {Type::Reverb_KickAmbience, "img/fx/reverb"}, {Type::Delay_StereoDelay, "img/fx/delay"},
        {Type::Delay_StudioDelay, "img/fx/delay"},    {Type::TenTapDelay, "img/fx/delay"},
        {Type::Enhancer, "img/mainmenu/fx"},          {Type::Chorus_Piano, "img/fx/chorus"},
        {Type::StereoThicken, "img/fx/stereothicken"}, {Type::Phaser, "img/fx/phaser"},
        {Type::Flanger, "img/fx/flanger"},            {99, "img/mainmenu/fx"},
    };
    for (const auto& [type, icon] : types) {
        SCOPED_TRACE(type);
        EXPECT_EQ(call("iconForType", type).toString(), QLatin1String(icon));
    }
}

TEST_F(EffectFunctionsTest, TypesTakeTheColourOfTheirKindAndTheRacksOtherwise)
{
    const ConsoleColors* colors = ConsoleColors::instance();
    // The colour does not follow the icon's grouping: StereoThicken shares the chorus colour,
    // while TenTapDelay, Flanger, Phaser and None expect the rack's fxMenu colour.
    const std::pair<int, QColor> cases[] = {
        {Type::Reverb_LargeHall, colors->reverbView()},  {Type::Reverb_KickAmbience, colors->reverbView()},
        {Type::Delay_StereoDelay, colors->delayView()},  {Type::Delay_DiffuseDelay, colors->delayView()},
        {Type::Delay_StudioDelay, colors->delayView()},  {Type::Enhancer, colors->enhancerView()},
        {Type::Chorus_Guitar, colors->chorusView()},     {Type::Chorus_Vocal, colors->chorusView()},
        {Type::StereoThicken, colors->chorusView()},     {Type::TenTapDelay, colors->fxMenu()},
        {Type::Flanger, colors->fxMenu()},               {Type::Phaser, colors->fxMenu()},
        {Type::None, colors->fxMenu()},
    };
    for (const auto& [type, colour] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(call("colorForType", type).value<QColor>(), colour);
    }
}

TEST_F(EffectFunctionsTest, EachKindHasItsPageAndNoEffectNone)
{
    // Unlike the colours, the pages set the flanger, phaser, stereo thickener and ten-tap delay
    // apart, each with a view of its own. The reverb, delay and chorus types listed share one view
    // per kind.
    const std::pair<int, const char*> cases[] = {
        {Type::None, ""},
        {Type::Reverb_LargeHall, "FXReverbView.qml"},
        {Type::Reverb_KickAmbience, "FXReverbView.qml"},
        {Type::Delay_StereoDelay, "FXDelayView.qml"},
        {Type::Delay_StudioDelay, "FXDelayView.qml"},
        {Type::Enhancer, "FXEnhancerView.qml"},
        {Type::Chorus_Guitar, "FXChorusView.qml"},
        {Type::Chorus_Vocal, "FXChorusView.qml"},
        {Type::Flanger, "FXFlangerView.qml"},
        {Type::Phaser, "FXPhaserView.qml"},
        {Type::StereoThicken, "FXStereoThickenView.qml"},
        {Type::TenTapDelay, "FXTenTapDelayView.qml"},
        {32, ""},
    };
    for (const auto& [type, page] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(call("effectViewForType", type).toString(), QLatin1String(page));
    }
}

} // namespace
