#include "app/ConsoleApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

QObject* gestureManagerOf(QObject* application)
{
    for (QObject* child : application->children()) {
        if (qstrcmp(child->metaObject()->className(), "QGestureManager") == 0)
            return child;
    }
    return nullptr;
}

} // namespace

// What was made under the application object goes newest first at exit, but the gesture
// manager that Qt made there for the first scroll area stays: Qt delivers every later event
// through it, so deleting it crashed the next event of any thread.
TEST(ConsoleApplicationTest, DeletingWhatWasMadeKeepsQtsGestureManager)
{
    QObject* application = QCoreApplication::instance();
    const QObjectList before = application->children();
    const bool managerBefore = gestureManagerOf(application) != nullptr;

    QPointer<QObject> older = new QObject(application);
    QPointer<QObject> newer = new QObject(application);
    // The newer one is gone by the time the older one goes.
    bool newerGoneFirst = false;
    QObject::connect(older.data(), &QObject::destroyed, [&] { newerGoneFirst = newer.isNull(); });
    {
        QScrollArea area;
    }
    QPointer<QObject> manager = gestureManagerOf(application);
    ASSERT_FALSE(manager.isNull()) << "a scroll area no longer makes Qt's gesture manager";
    EXPECT_EQ(before.contains(manager.data()), managerBefore);

    ConsoleApplication::deleteChildrenNewestFirst(application, before);

    EXPECT_TRUE(older.isNull());
    EXPECT_TRUE(newer.isNull());
    EXPECT_TRUE(newerGoneFirst);
    EXPECT_FALSE(manager.isNull());
    // An event still arrives through the application.
    QObject receiver;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &event);
    EXPECT_FALSE(manager.isNull());
}
