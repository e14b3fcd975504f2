#pragma once

#include <QObject>
#include <QString>

class QJSEngine;
class QQmlEngine;

namespace Kestrune::UI {

// The names of the platform's two modifier keys, for the help views' key texts.
class KeyboardHelpModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ctrlModifierName READ ctrlModifierName CONSTANT)
    Q_PROPERTY(QString altModifierName READ altModifierName CONSTANT)

public:
    explicit KeyboardHelpModel(QObject* parent = nullptr);

    QString ctrlModifierName() const;
    QString altModifierName() const;

    // One parent-less instance for each QML engine, which owns it.
    static QObject* singletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);
};

} // namespace Kestrune::UI
