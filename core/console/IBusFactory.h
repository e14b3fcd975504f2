#pragma once

class QObject;

namespace KestruneCore {

// Makes every bus of the console once and hands them to the bus repository.
class IBusFactory
{
public:
    virtual ~IBusFactory() = default;

    virtual void createConsoleBusses(QObject* parent) const = 0;
};

} // namespace KestruneCore
