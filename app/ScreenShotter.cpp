/*
 * Saves the content of one window as a time-stamped PNG and reports the outcome through the
 * returned path, where an empty string means no file was written.
 */
#include "app/ScreenShotter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQuickWindow>

const char* const ScreenShotter::FileNamePrefix = "screenshot_";
const char* const ScreenShotter::FileNameTimeFormat = "yyyy-MM-dd_hh-mm-ss-zzz";

ScreenShotter::ScreenShotter(QObject* parent)
    : QObject(parent)
{
}

void ScreenShotter::setWindow(QQuickWindow* window)
{
    m_window = window;
}

QString ScreenShotter::fileNameFor(const QDateTime& time)
{
    // The time runs down to milliseconds, so two shots within the same second still get different
    // names.
    return QString::fromLatin1(FileNamePrefix) + time.toString(QString::fromLatin1(FileNameTimeFormat)) +
           QStringLiteral(".png");
}

QString ScreenShotter::takeScreenShot()
{
    // The QPointer turns null when the window is destroyed, so this covers that case as well as a
    // window never set.
    if (!m_window) {
        qWarning("ScreenShotter: there is no window to take a screen shot of");
        return QString();
    }
    const QImage image = m_window->grabWindow();
    const QString path = QDir::home().filePath(fileNameFor(QDateTime::currentDateTime()));
    if (image.isNull() || !image.save(path, "PNG")) {
        qWarning("ScreenShotter: unable to write the screen shot %s", qPrintable(path));
        return QString();
    }
    qInfo("ScreenShotter: screen shot written to %s", qPrintable(path));
    return path;
}
