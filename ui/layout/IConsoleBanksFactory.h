#pragma once

class QObject;

namespace UserInterface {

class ConsoleBanks;

// Builds the console's bank list.
class IConsoleBanksFactory
{
public:
    virtual ~IConsoleBanksFactory() = default;

    virtual ConsoleBanks* createConsoleBanks(QObject* parent) = 0;
};

} // namespace UserInterface
