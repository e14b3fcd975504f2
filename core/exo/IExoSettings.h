#pragma once

#include "exo/IExoSettings.h"

class QString;

namespace Kestrune::Core {

// The card library's settings plus what the console adds: a firmware image the user
// chose can stand in for the shipped one of a card type and target while an update runs.
class IExoSettings : public Quorvel::EXO::IExoSettings
{
public:
    ~IExoSettings() override = default;
    // False when an image already stands in for (type, target), or the file at `path` cannot
    // be written to a card; in the second case `refusal`, when given, receives the reason.
    virtual bool setOverrideFirmwareFile(Quorvel::EXO::ExoCardType type,
                                         Quorvel::EXO::CardUpdateTarget target,
                                         const QString& path,
                                         QString* refusal = nullptr) = 0;
    virtual void removeOverrideFirmwareFile(Quorvel::EXO::ExoCardType type, Quorvel::EXO::CardUpdateTarget target) = 0;
};

} // namespace Kestrune::Core
