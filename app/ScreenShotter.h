#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class QQuickWindow;

// The scene's screen shots ("screenShotter"): the root window written as a PNG file into the
// user's home directory. The program names the file from the time of the shot; the scene has
// no say in where it goes.
class ScreenShotter : public QObject
{
    Q_OBJECT

public:
    static const char* const FileNamePrefix;
    static const char* const FileNameTimeFormat;

    explicit ScreenShotter(QObject* parent = nullptr);

    // The window the shots are taken of; the root window once it has loaded.
    void setWindow(QQuickWindow* window);

    // The file name a shot taken at the given time gets, without its folder.
    static QString fileNameFor(const QDateTime& time);

    // Writes the window's current content; the path written, or empty (logged) when there is
    // no window or the file cannot be written.
    Q_INVOKABLE QString takeScreenShot();

private:
    QPointer<QQuickWindow> m_window;
};
