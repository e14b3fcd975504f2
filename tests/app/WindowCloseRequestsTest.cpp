#include "app/WindowCloseRequests.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// A close request is noticed as it arrives, the loop running or not, and the window still
// closes; other events of the window are not close requests.
TEST(WindowCloseRequestsTest, EveryCloseEventOfTheWindowIsACloseRequestAndStillReachesIt)
{
    QWindow window;
    WindowCloseRequests requests(&window);
    QSignalSpy closeRequested(&requests, &WindowCloseRequests::closeRequested);

    QEvent expose(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &expose);
    EXPECT_EQ(closeRequested.count(), 0);

    window.show();
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.close());
    EXPECT_EQ(closeRequested.count(), 1);
    EXPECT_FALSE(window.isVisible()) << "the window closed as it would without the watcher";

    // None for another window.
    QWindow other;
    QCloseEvent close;
    QCoreApplication::sendEvent(&other, &close);
    EXPECT_EQ(closeRequested.count(), 1);

    WindowCloseRequests none(nullptr);
    QSignalSpy noneRequested(&none, &WindowCloseRequests::closeRequested);
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_EQ(noneRequested.count(), 0);
}

} // namespace
