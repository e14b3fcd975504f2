#pragma once

#include <QtPlugin>

namespace KestruneCore {

class ISoloable;

// A listener of solo changes: every soloable channel tells each solo bus registered with it
// whenever its solo changes.
class ISoloBus
{
public:
    virtual ~ISoloBus() = default;

    virtual void soloableSoloStateChanged(ISoloable* soloable, bool soloed) = 0;
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::ISoloBus, "ISoloBus")
