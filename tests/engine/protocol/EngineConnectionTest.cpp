/*
 * Checks that the desktop engine connection stays open whatever is called on it, logs one warning
 * each for close and open, and drops written bytes without a signal or a log entry.
 */
#include "engine/protocol/EngineConnection.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

TEST(EngineConnectionTest, DesktopConnectionDiscardsWritesDeliversNothingAndOnlyLogs)
{
    EMS::EngineConnection connection;
    QSignalSpy received(&connection, &EMS::EngineConnection::dataReceived);
    LogCapture log;

    EXPECT_TRUE(connection.isOpen());
    connection.close();
    EXPECT_TRUE(connection.isOpen());
    connection.open();
    connection.write(QByteArray::fromHex("0400a5ff"));
    EXPECT_TRUE(connection.isOpen());

    EXPECT_EQ(log.messages(QtWarningMsg),
              (QStringList{QStringLiteral("EMS: Desktop engine connection closed"),
                           QStringLiteral("EMS: Open called when not in console.")}));
    // Two entries in total means the write logged nothing.
    EXPECT_EQ(log.messages().size(), 2);
    EXPECT_EQ(received.count(), 0);
}
