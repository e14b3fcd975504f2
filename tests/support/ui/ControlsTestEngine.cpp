#include "tests/support/ui/ControlsTestEngine.h"

#include "tests/support/ui/FakeConsoleStatus.h"
#include "tests/support/ui/FakeScreenSettings.h"
#include "tests/support/ui/FakeTranslator.h"
#include "tests/support/ui/RecordingViewStack.h"

#include <QQmlContext>

ControlsTestEngine::ControlsTestEngine()
    : m_phrase(new FakeTranslator(this))
    , m_consoleStatus(new FakeConsoleStatus(this))
    , m_settings(new FakeScreenSettings(this))
    , m_viewStack(new RecordingViewStack(this))
{
    addImportPath(QStringLiteral(MIXDESK_QML_STAND_INS));
    addImportPath(QStringLiteral(MIXDESK_QML_MODULES));
    rootContext()->setContextProperty(QStringLiteral("phrase"), m_phrase);
    rootContext()->setContextProperty(QStringLiteral("consoleStatus"), m_consoleStatus);
    rootContext()->setContextProperty(QStringLiteral("settings"), m_settings);
    rootContext()->setContextProperty(QStringLiteral("viewStack"), m_viewStack);
}

ControlsTestEngine::~ControlsTestEngine() = default;
