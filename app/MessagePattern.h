#pragma once

#include <QString>
#include <QtGlobal>

// The pattern of every log line: "[hh:mm:ss] " then a level prefix for warnings,
// criticals and fatals, then the message.
QString consoleMessagePattern();

// The text a message is written as: each of its lines formatted with the pattern, so that the
// lines of a report of several lines carry the time and the level too.
QString consoleLogText(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Sets the pattern and a message handler that writes every message as its log text to the
// standard error stream; returns the handler it replaced.
QtMessageHandler installConsoleMessagePattern();
