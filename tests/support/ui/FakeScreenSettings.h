#pragma once

#include <QObject>

// The root context object "settings" of the scene tests: one screen of 1280 x 800.
class FakeScreenSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int screenWidth MEMBER m_screenWidth NOTIFY screenWidthChanged)
    Q_PROPERTY(int screenHeight MEMBER m_screenHeight NOTIFY screenHeightChanged)
    Q_PROPERTY(int numberOfScreens MEMBER m_numberOfScreens NOTIFY numberOfScreensChanged)

public:
    using QObject::QObject;

signals:
    void screenWidthChanged();
    void screenHeightChanged();
    void numberOfScreensChanged();

private:
    int m_screenWidth = 1280;
    int m_screenHeight = 800;
    int m_numberOfScreens = 1;
};
