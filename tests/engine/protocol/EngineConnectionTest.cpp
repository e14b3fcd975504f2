#include "engine/protocol/EngineConnection.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

// It logs its open and the close of what it opened; a close of a connection that is not open
// says nothing.
TEST(EngineConnectionTest, DesktopConnectionDiscardsWritesDeliversNothingAndOnlyLogs)
{
    EMS::EngineConnection connection;
    QSignalSpy received(&connection, &EMS::EngineConnection::dataReceived);
    LogCapture log;

    EXPECT_TRUE(connection.isOpen());
    connection.close();
    EXPECT_TRUE(connection.isOpen());
    EXPECT_TRUE(log.messages().isEmpty()) << "nothing was opened to close";
    connection.open();
    connection.write(QByteArray::fromHex("0400a5ff"));
    EXPECT_TRUE(connection.isOpen());
    connection.close();
    connection.close();

    EXPECT_EQ(log.messages(QtWarningMsg),
              (QStringList{QStringLiteral("EMS: Open called when not in console."),
                           QStringLiteral("EMS: Desktop engine connection closed")}));
    EXPECT_EQ(log.messages().size(), 2);
    EXPECT_EQ(received.count(), 0);
}
