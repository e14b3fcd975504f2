#include "tests/support/ui/ControlsTestEngine.h"

#include "tests/support/ui/FakeConsoleStatus.h"
#include "tests/support/ui/FakeScreenSettings.h"
#include "tests/support/ui/FakeTranslator.h"
#include "tests/support/ui/FakeUiModel.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/strip/RtaSpectrumAnalyserModel.h"

#include <QQmlComponent>
#include <QQmlContext>

#include <gtest/gtest.h>

ControlsTestEngine::ControlsTestEngine(Modules modules)
    : m_phrase(new FakeTranslator(this))
    , m_consoleStatus(new FakeConsoleStatus(this))
    , m_settings(new FakeScreenSettings(this))
    , m_viewStack(new RecordingViewStack(this))
    , m_uiModel(new FakeUiModel(this))
{
    // The path added last is searched first: the stand-in modules, whose bindings a test drives by
    // hand, win over the built modules of the same name.
    addImportPath(QStringLiteral(MIXDESK_QML_MODULES));
    if (modules == Modules::StandInsFirst)
        addImportPath(QStringLiteral(MIXDESK_QML_STAND_INS));
    rootContext()->setContextProperty(QStringLiteral("phrase"), m_phrase);
    rootContext()->setContextProperty(QStringLiteral("consoleStatus"), m_consoleStatus);
    rootContext()->setContextProperty(QStringLiteral("settings"), m_settings);
    rootContext()->setContextProperty(QStringLiteral("viewStack"), m_viewStack);
    rootContext()->setContextProperty(QStringLiteral("uiModel"), m_uiModel);
    rootContext()->setContextProperty(
        QStringLiteral("rtaSpectrumModel"),
        new Kestrune::UI::RtaSpectrumAnalyserModel(m_uiModel->spectrumAnalyzerLeft(), m_uiModel->spectrumAnalyzerRight(),
                                                   this));
    // The main window's selection state and functions, seen by every view as the window's.
    QQmlComponent window(this, QUrl::fromLocalFile(QStringLiteral(MIXDESK_QML_STAND_INS "/WindowStandIn.qml")));
    m_window = window.create(rootContext());
    if (m_window) {
        m_window->setParent(this);
        rootContext()->setContextObject(m_window);
        // Views that define a function of the window's name reach the window's own by this name.
        rootContext()->setContextProperty(QStringLiteral("window"), m_window);
    } else {
        ADD_FAILURE() << "the window stand-in did not load: " << qPrintable(window.errorString());
    }
}

ControlsTestEngine::~ControlsTestEngine() = default;
