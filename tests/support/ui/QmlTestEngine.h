#pragma once

#include <QByteArray>
#include <QQmlApplicationEngine>
#include <QStringList>

// The QML engine of the scene tests: the same type registrations as the program, the real
// palette and metrics as the root context properties "colors" and "metrics", a
// log-frequency projection as "cartesianLogarithmicProjection", and every
// QML warning (binding errors, console warnings) turned into a test failure.
class QmlTestEngine : public QQmlApplicationEngine
{
    Q_OBJECT

public:
    QmlTestEngine();
    ~QmlTestEngine() override;

    // Loads a QML document (with its own imports) and returns its root object, owned by
    // the engine; a document that does not load fails the test and gives nullptr.
    QObject* load(const QByteArray& qml);

    // The errors of a document that is expected not to load or not to be created; empty
    // when it was created.
    QStringList errorsOf(const QByteArray& qml);

    // Registers the scene's QML types once for the process, in the program's order.
    static void registerSceneTypes();

private:
    static void messageHandler(QtMsgType type, const QMessageLogContext& context,
                               const QString& message);
};
