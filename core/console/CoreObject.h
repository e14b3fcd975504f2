#pragma once

#include "core/console/DataLoadScope.h"

#include <QObject>
#include <QPointer>

namespace KestruneCore {

class IConsoleState;

// Base of every model object: the console state, the object's storage scope and its
// recall safe (an object whose safe is on is left alone by recalls).
class CoreObject : public QObject
{
    Q_OBJECT

public:
    CoreObject(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);

    IConsoleState* consoleState() const;
    // The force flag that model setters pass with their writes.
    bool forceUpdate() const;

    virtual Kestrune::Core::DataLoadScope loadScope() const;
    virtual bool safeEnabled() const;
    virtual void enableSafe(bool enabled);
    // While ignored, the safe reads as off and cannot be changed.
    void ignoreSafeEnabled(bool ignore);

public slots:
    // Overrides reset their own values and call this version.
    virtual void setDefaults();

signals:
    void safeEnabledChanged();

private:
    IConsoleState* m_consoleState;
    // The console state is a sibling owned by the application object, which may delete it
    // first at exit; from then on the object reads as having none.
    QPointer<QObject> m_consoleStateAlive;
    const Kestrune::Core::DataLoadScope m_loadScope;
    bool m_safe = false;
    bool m_ignoreSafe = false;
};

} // namespace KestruneCore
