#pragma once

#include "tests/support/ui/QmlTestEngine.h"

class FakeConsoleStatus;
class FakeScreenSettings;
class FakeTranslator;
class RecordingViewStack;

// The QML engine of the tests of the program's shared QML controls: the scene test engine
// with the root context objects the controls read ("phrase", "consoleStatus", "settings",
// "viewStack"), the built components module "Quorvel.Components" and a stand-in of the
// work-surface module on its import path.
class ControlsTestEngine : public QmlTestEngine
{
    Q_OBJECT

public:
    ControlsTestEngine();
    ~ControlsTestEngine() override;

    FakeTranslator& phrase() { return *m_phrase; }
    FakeConsoleStatus& consoleStatus() { return *m_consoleStatus; }
    FakeScreenSettings& settings() { return *m_settings; }
    RecordingViewStack& viewStack() { return *m_viewStack; }

private:
    FakeTranslator* m_phrase;
    FakeConsoleStatus* m_consoleStatus;
    FakeScreenSettings* m_settings;
    RecordingViewStack* m_viewStack;
};
