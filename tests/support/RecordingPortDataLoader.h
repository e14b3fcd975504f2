#pragma once

#include "core/io/IPortDataLoader.h"

#include <vector>

// Keeps the ports it is asked to load, per operation, in order.
class RecordingPortDataLoader : public Kestrune::Core::IPortDataLoader
{
public:
    void loadPortInfoTo(Kestrune::Core::IPort* port) override { portInfoLoads.push_back(port); }
    void loadSocketInfoToAllPortSockets(Kestrune::Core::IExoPort* port) override { exoPortLoads.push_back(port); }

    std::vector<Kestrune::Core::IPort*> portInfoLoads;
    std::vector<Kestrune::Core::IExoPort*> exoPortLoads;
};
