#pragma once

class ConsoleBus;

// The interface's registry of buses by bus number.
class IBusFactory
{
public:
    virtual ~IBusFactory() = default;

    // Null for a number that names no bus of the console.
    virtual ConsoleBus* getConsoleBusFor(int number) = 0;
};
