#pragma once

#include <QList>
#include <QObject>

// A fader's touch target as the scene has one: it records each call.
class RecordingTouchTarget : public QObject
{
    Q_OBJECT

public:
    QList<bool> calls;

public slots:
    void onFaderTouched(bool touched) { calls << touched; }
};
