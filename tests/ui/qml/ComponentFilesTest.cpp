#include "tests/support/ui/QtPrinters.h"
#include "tests/ui/qml/ComponentFilesScene.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"

#include <QJsonObject>
#include <QPluginLoader>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 2000;

QColor palette(const char* name)
{
    return ConsoleColors::instance()->property(name).value<QColor>();
}

int metric(const char* name)
{
    return ConsoleMetrics::instance()->property(name).toInt();
}

TEST(ComponentFilesTest, ModuleNamesEveryFileUnderTwoPointZero)
{
    const char* const names[] = {"View",          "Dialog",        "ConfirmDialog",       "IPAddressDialog",
                                 "PortNumberDialog", "MenuItem",   "MenuHeader",          "ColorButton",
                                 "ColorButtonBackground", "IconTextButton", "CommonText", "Action",
                                 "InputDialog",   "InputLabel",    "SurfaceMasterMeter",  "NewConnectionDialog"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ComponentFilesScene scene(ComponentFilesScene::document(
            QByteArray("Item { width: 10; height: 10; property var component: ") + name + " {} }"));
        ASSERT_TRUE(scene.isReady());
        auto* object = scene.root()->property("component").value<QObject*>();
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(QString::fromLatin1(object->metaObject()->className()).contains(QLatin1String(name)))
            << object->metaObject()->className();
    }

    QPluginLoader module(QStringLiteral(MIXDESK_QML_MODULES "/Quorvel/Components/libquorvelcomponents.so"));
    EXPECT_EQ(module.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral("Quorvel.Components"));
    EXPECT_EQ(module.metaData().value(QStringLiteral("className")).toString(), QStringLiteral("ComponentsPlugin"));
}

} // namespace
