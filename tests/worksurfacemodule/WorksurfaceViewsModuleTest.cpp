#include "tests/support/ui/FakeScreenSettings.h"
#include "tests/support/ui/ProgramViewScene.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

using Modules = ControlsTestEngine::Modules;

// Size and visibility for the views that are tested as shown screens.
const QVariantMap kShown{{"width", 1280}, {"height", 800}, {"visible", true}};

// The work-surface views against the built "Quorvel.Worksurface" and "Quorvel.Components"
// modules, as the program loads them: no stand-in on the import path, no QML warning.
TEST(WorksurfaceViewsModuleTest, EveryViewLoadsAgainstTheBuiltModules)
{
    const std::pair<const char*, QVariantMap> views[] = {
        {"SectionUpdateIndicator.qml", {{"progress", 100}, {"version", 2}}},
        {"SectionUpdateLayer.qml", {}},
        {"WorksurfacePreferences.qml", kShown},
        {"ThemingView.qml", kShown},
        {"ControlStrip.qml", {}},
        {"ChannelDelegate.qml", {{"bindingsActive", true}}},
        {"ChannelViewRotaries.qml", {}},
    };
    for (const auto& [file, initial] : views) {
        SCOPED_TRACE(file);
        // A new scene for each view, so nothing is carried over from the one before.
        ProgramViewScene scene(file, initial, Modules::BuiltOnly);
        EXPECT_TRUE(scene.isReady());
    }
}

TEST(WorksurfaceViewsModuleTest, TheThemingEncodersTakeTheSurfaceConnection)
{
    ProgramViewScene scene("ThemingView.qml", kShown, Modules::BuiltOnly);
    ASSERT_TRUE(scene.isReady());
    QObject* surface = scene.surface();
    ASSERT_NE(surface, nullptr);
    QObject* connection = surface->property("connection").value<QObject*>();
    ASSERT_NE(connection, nullptr);
    // The encoders are numbered from 1. Each has to hold the same connection object as the
    // surface, not merely one of the same type, and to point at the master section.
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE(number);
        QObject* binding = scene.object(qPrintable(QString("themingEncoder%1").arg(number)));
        ASSERT_NE(binding, nullptr);
        EXPECT_STREQ(binding->metaObject()->className(), "Kestrune::Worksurface::RotaryBinding");
        EXPECT_EQ(binding->property("connection").value<QObject*>(), connection);
        EXPECT_EQ(binding->property("sectionIndex").toInt(), surface->property("masterSectionIndex").toInt());
        EXPECT_TRUE(binding->property("active").toBool());
    }
}

TEST(WorksurfaceViewsModuleTest, TheUpdateLoadersFollowTheModulesSections)
{
    ProgramViewScene scene("SectionUpdateLayer.qml", {}, Modules::BuiltOnly);
    ASSERT_TRUE(scene.isReady());
    // Changed after the layer has loaded: the loaders have to follow the setting, here with
    // indices 0 to 2.
    scene.engine().settings().setProperty("numberOfScreens", 3);
    for (int screen = 0; screen < 3; ++screen) {
        SCOPED_TRACE(screen);
        QQuickItem* loader = scene.item(qPrintable(QString("sectionUpdateLoader%1").arg(screen)));
        ASSERT_NE(loader, nullptr);
        // The section is there even though no update is running; only the loader's content waits
        // for one.
        QObject* section = loader->property("section").value<QObject*>();
        ASSERT_NE(section, nullptr);
        EXPECT_STREQ(section->metaObject()->className(), "Kestrune::Worksurface::SectionInfoModel");
        EXPECT_FALSE(loader->property("active").toBool());
    }
}

} // namespace
