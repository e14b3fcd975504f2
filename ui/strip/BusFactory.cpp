/*
 * Hands out console buses by number, building them together on the first request.
 */
#include "ui/strip/BusFactory.h"

#include "ui/settings/IConsoleSettings.h"
#include "ui/strip/ConsoleBus.h"

BusFactory::BusFactory(Kestrune::UI::IConsoleSettings* settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
}

ConsoleBus* BusFactory::getConsoleBusFor(int number)
{
    // An empty map means not built yet; numbers outside 1 to the count give null.
    if (m_buses.isEmpty() && m_settings) {
        const int count = m_settings->numberOfBusChannels();
        for (int n = 1; n <= count; ++n)
            m_buses.insert(n, new ConsoleBus(static_cast<quint64>(n), this));
    }
    return m_buses.value(number, nullptr);
}
