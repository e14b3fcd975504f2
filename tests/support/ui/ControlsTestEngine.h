#pragma once

#include "tests/support/ui/QmlTestEngine.h"

class FakeConsoleStatus;
class FakeScreenSettings;
class FakeTranslator;
class FakeUiModel;
class RecordingViewStack;

// The QML engine of the tests of the program's shared QML controls and views: the scene test
// engine with the root context objects they read ("phrase", "consoleStatus", "settings",
// "viewStack", "uiModel", "rtaSpectrumModel" merging the model's two analysers), the built components module "Quorvel.Components" and a stand-in of
// the work-surface module on its import path. A stand-in of the main window is the root
// context's object: "channelContent", "selectChannelBlock()", "clearSelectedChannelBlock()".
class ControlsTestEngine : public QmlTestEngine
{
    Q_OBJECT

public:
    enum class Modules
    {
        // The stand-ins win over the built modules of the same name.
        StandInsFirst,
        // Only the built modules, as the program finds them.
        BuiltOnly,
    };

    explicit ControlsTestEngine(Modules modules = Modules::StandInsFirst);
    ~ControlsTestEngine() override;

    FakeTranslator& phrase() { return *m_phrase; }
    FakeConsoleStatus& consoleStatus() { return *m_consoleStatus; }
    FakeScreenSettings& settings() { return *m_settings; }
    RecordingViewStack& viewStack() { return *m_viewStack; }
    FakeUiModel& uiModel() { return *m_uiModel; }
    QObject* window() { return m_window; }

private:
    FakeTranslator* m_phrase;
    FakeConsoleStatus* m_consoleStatus;
    FakeScreenSettings* m_settings;
    RecordingViewStack* m_viewStack;
    FakeUiModel* m_uiModel;
    QObject* m_window = nullptr;
};
