#pragma once

#include "app/ConsoleApplication.h"
#include "app/DependencyResolver.h"
#include "core/session/SnapshotManager.h"
#include "tests/support/TemporaryHome.h"
#include "ui/session/SessionManager.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

// Deletes what was made under the application object since `before`, newest first, as the
// program does at exit.
inline void deleteMadeNewestFirst(const QObjectList& before)
{
    ConsoleApplication::deleteChildrenNewestFirst(QCoreApplication::instance(), before);
}

// A started composition root in a temporary home, built under the application object as in
// the program. What it made there is deleted after the root, newest first as the program
// does at exit; then the owner of what a test built under a parent of its own.
class StartedRootFixture : public ::testing::Test
{
protected:
    StartedRootFixture()
        : m_before(QCoreApplication::instance()->children())
    {
    }

    ~StartedRootFixture() override
    {
        resolver.reset();
        deleteMadeNewestFirst(m_before);
        owner.reset();
    }

    void start(bool cleanStart = false)
    {
        resolver = std::make_unique<DependencyResolver>(QCoreApplication::arguments(), QCoreApplication::instance());
        ASSERT_TRUE(resolver->initialize(QCoreApplication::instance(), false, cleanStart));
    }

    QList<UserInterface::SessionManager*> sessionManagers() const
    {
        return owner->findChildren<UserInterface::SessionManager*>() +
               QCoreApplication::instance()->findChildren<UserInterface::SessionManager*>(
                   QString(), Qt::FindDirectChildrenOnly);
    }

    QList<KestruneCore::SnapshotManager*> snapshotManagers() const
    {
        return owner->findChildren<KestruneCore::SnapshotManager*>() +
               QCoreApplication::instance()->findChildren<KestruneCore::SnapshotManager*>(
                   QString(), Qt::FindDirectChildrenOnly);
    }

    // What the root built under the test's owner or directly under the application object.
    template<typename T>
    QList<T*> made() const
    {
        return owner->findChildren<T*>() +
               QCoreApplication::instance()->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
    }

    TemporaryHome home;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    std::unique_ptr<DependencyResolver> resolver;

private:
    const QObjectList m_before;
};
