#pragma once

#include "tests/support/ui/FakeUiSession.h"

#include <QObject>

// The root context object "uiModel" of the scene tests, as far as the views read it: the
// open session.
class FakeUiModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FakeUiSession* session READ session CONSTANT)

public:
    using QObject::QObject;

    FakeUiSession* session() { return &m_session; }

private:
    FakeUiSession m_session;
};
