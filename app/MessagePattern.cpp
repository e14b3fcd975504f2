/*
 * Formats Qt log messages line by line and writes them to standard error. Installing sets the
 * pattern first and then the handler, which builds the whole text before writing it.
 */
#include "app/MessagePattern.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>

namespace {

void writeConsoleLogText(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // One write for the whole message, so that the lines of messages from several threads do
    // not interleave.
    const QByteArray text = consoleLogText(type, context, message).toLocal8Bit();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

} // namespace

QString consoleMessagePattern()
{
    return QStringLiteral("%1 %2%3")
        .arg(QStringLiteral("[%{time hh:mm:ss}]"),
             QStringLiteral("%{if-warning}WARNING: %{endif}%{if-critical}CRITICAL: %{endif}"
                            "%{if-fatal}FATAL: %{endif}"),
             QStringLiteral("%{message}"));
}

QString consoleLogText(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QString text;
    // "a\nb" gives two stamped lines. Empty parts are kept, so a message ending in a line break
    // adds a line with only the time and level.
    for (const QString& line : message.split(QLatin1Char('\n')))
        text += qFormatLogMessage(type, context, line) + QLatin1Char('\n');
    return text;
}

QtMessageHandler installConsoleMessagePattern()
{
    qSetMessagePattern(consoleMessagePattern());
    // From here on qFormatLogMessage() already finds the pattern set above.
    return qInstallMessageHandler(writeConsoleLogText);
}
