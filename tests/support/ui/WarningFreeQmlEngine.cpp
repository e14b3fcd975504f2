#include "tests/support/ui/WarningFreeQmlEngine.h"

#include <QQmlComponent>
#include <QQmlError>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
// One handler for all engines alive at a time; the handler found before the first one
// receives every message after it has been looked at.
std::mutex g_handlerMutex;
int g_engineCount = 0;
QtMessageHandler g_chainedHandler = nullptr;

QString describe(const QList<QQmlError>& errors)
{
    QStringList lines;
    for (const QQmlError& error : errors)
        lines << error.toString();
    return lines.join(QLatin1Char('\n'));
}
} // namespace

WarningFreeQmlEngine::WarningFreeQmlEngine()
{
    connect(this, &QQmlEngine::warnings, this, [](const QList<QQmlError>& warnings) {
        ADD_FAILURE() << "QML warning: " << qPrintable(describe(warnings));
    });
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    if (g_engineCount++ == 0)
        g_chainedHandler = qInstallMessageHandler(&WarningFreeQmlEngine::messageHandler);
}

WarningFreeQmlEngine::~WarningFreeQmlEngine()
{
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    if (--g_engineCount == 0) {
        qInstallMessageHandler(g_chainedHandler);
        g_chainedHandler = nullptr;
    }
}

QObject* WarningFreeQmlEngine::load(const QByteArray& qml)
{
    const int before = rootObjects().size();
    loadData(qml);
    const QList<QObject*> roots = rootObjects();
    if (roots.size() == before) {
        ADD_FAILURE() << "QML did not load:\n" << qml.constData();
        return nullptr;
    }
    return roots.last();
}

QStringList WarningFreeQmlEngine::errorsOf(const QByteArray& qml)
{
    QQmlComponent component(this);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test.qml")));
    QStringList errors;
    if (!component.isError()) {
        QObject* object = component.create();
        delete object;
    }
    for (const QQmlError& error : component.errors())
        errors << error.description();
    return errors;
}

void WarningFreeQmlEngine::messageHandler(QtMsgType type, const QMessageLogContext& context,
                                          const QString& message)
{
    const bool fromQml = context.category
                         && (std::strcmp(context.category, "qml") == 0
                             || std::strcmp(context.category, "js") == 0);
    if (fromQml && type != QtDebugMsg && type != QtInfoMsg)
        ADD_FAILURE() << "QML warning: " << qPrintable(message);
    // Any thread may log while the last engine goes away in the test's thread; the chained
    // handler is called outside the lock, since it may log again.
    QtMessageHandler chained = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_handlerMutex);
        chained = g_chainedHandler;
    }
    if (chained)
        chained(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
