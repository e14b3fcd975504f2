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

// A hold that takes the request over keeps the window open and passes nothing on; asked again
// at the next request, one that lets it through closes the window as ever.
TEST(WindowCloseRequestsTest, AHoldThatTakesTheRequestOverKeepsTheWindowOpen)
{
    QWindow window;
    bool holding = true;
    int asked = 0;
    WindowCloseRequests requests(&window, [&] {
        ++asked;
        return holding;
    });
    QSignalSpy closeRequested(&requests, &WindowCloseRequests::closeRequested);
    window.show();

    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible()) << "the window stays open";
    EXPECT_EQ(closeRequested.count(), 0);
    EXPECT_EQ(asked, 1);

    holding = false;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closeRequested.count(), 1);
    EXPECT_EQ(asked, 2);
}

} // namespace
