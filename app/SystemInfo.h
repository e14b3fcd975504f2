#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// What the program runs on and how it was built, logged once at start-up so that every
// log file tells which versions it came from.
using SystemInfoLines = QVector<QPair<QString, QString>>;

SystemInfoLines apiDetails();
SystemInfoLines buildDetails();

// Logs "API details" with its "key: value" lines, then "Build details" with its lines.
void printSystemInfo();
