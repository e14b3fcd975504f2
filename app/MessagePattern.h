#pragma once

#include <QString>

// The pattern of every log line: "[hh:mm:ss] " then a level prefix for warnings,
// criticals and fatals, then the message.
QString consoleMessagePattern();
void installConsoleMessagePattern();
