#pragma once

#include <QObject>
#include <QtGlobal>

namespace Kestrune::UI {

class IConsoleUiInterface;

// The model of the simple view of a core plug-in: one switch that enables or disables it.
// Lives in the GUI thread.
class SimpleViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    SimpleViewModel(quint16 id, IConsoleUiInterface* uiInterface);

    bool enabled() const;
    // Notifies every time, so that the view reads the state back even when it did not change.
    void setEnabled(bool enabled);

signals:
    void enabledChanged();

private:
    quint16 m_id;
    IConsoleUiInterface* m_uiInterface;
};

} // namespace Kestrune::UI
