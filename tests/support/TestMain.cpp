// main() of every test program: a private home directory, the Qt application object,
// then GoogleTest.
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#if defined(MIXDESK_TEST_APP)
// The shell's tests run inside the program's own application object.
#include "app/ConsoleApplication.h"
using TestApplication = ConsoleApplication;
#elif defined(MIXDESK_TEST_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    // Set before the application exists so that nothing, not even Qt's own start-up,
    // sees the real home, settings or working session file.
    TemporaryHome home;
    if (!home.isValid())
        return 2;

#if defined(MIXDESK_TEST_GUI)
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
