#pragma once

#include <QObject>

namespace Kestrune::Core {
class IConsoleLimits;
}

namespace KestruneCore {

// Console-wide state handed to every model object.
class IConsoleState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // While set, setters announce even unchanged values.
    virtual bool forceUpdate() const = 0;
    virtual bool sessionLoading() const = 0;
    virtual bool snapshotLoading() const = 0;
    virtual void setSessionLoadingStateTo(bool loading) = 0;
    virtual void notifySetToDefaults() = 0;
    virtual void startSnapshotLoad() = 0;
    virtual void endSnapshotLoad() = 0;
    virtual Kestrune::Core::IConsoleLimits* consoleLimits() const = 0;

signals:
    void sessionLoadingStateChanged(bool loading);
    void setSessionDefaults();
    void snapshotLoadStarts();
    void snapshotLoadEnds();
};

} // namespace KestruneCore
