#pragma once

#include <QByteArray>
#include <QQmlApplicationEngine>
#include <QStringList>

// A QML engine for tests that turns every QML warning into a test failure: the warnings the
// engine reports (binding errors, failed imports) and the messages of the "qml" and "js"
// logging categories (console.warn, console.error). Messages still reach the handler found
// before, so they are printed. It needs nothing beyond Qt.
class WarningFreeQmlEngine : public QQmlApplicationEngine
{
    Q_OBJECT

public:
    WarningFreeQmlEngine();
    ~WarningFreeQmlEngine() override;

    // Loads a QML document (with its own imports) and returns its root object, owned by
    // the engine; a document that does not load fails the test and gives nullptr.
    QObject* load(const QByteArray& qml);

    // The errors of a document that is expected not to load or not to be created; empty
    // when it was created.
    QStringList errorsOf(const QByteArray& qml);

private:
    static void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
};
