#pragma once

#include "ui/strip/IBusFactory.h"

#include <QMap>
#include <QObject>

namespace Kestrune::UI {
class IConsoleSettings;
}

// Makes the buses 1 to the console's number of bus channels on the first request and
// keeps them as its children.
class BusFactory : public QObject, public IBusFactory
{
    Q_OBJECT

public:
    explicit BusFactory(Kestrune::UI::IConsoleSettings* settings, QObject* parent = nullptr);

    ConsoleBus* getConsoleBusFor(int number) override;

private:
    Kestrune::UI::IConsoleSettings* m_settings;
    QMap<int, ConsoleBus*> m_buses;
};
