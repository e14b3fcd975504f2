#pragma once

#include "exo/CardUpdateTarget.h"
#include "exo/ExoCardType.h"

#include <QString>

#include <memory>

namespace Kestrune::Core {

class IExoSettings;

// Puts a firmware image the user chose in place of the shipped one of a card type and
// target for as long as the context lives. A refused registration (no such file, or
// another image already standing in) leaves the settings as they were, and the context
// then removes nothing when it goes.
class CardUpgradeContext
{
public:
    CardUpgradeContext(std::shared_ptr<IExoSettings> settings,
                       Quorvel::EXO::ExoCardType type,
                       Quorvel::EXO::CardUpdateTarget target,
                       QString file);
    ~CardUpgradeContext();

    CardUpgradeContext(const CardUpgradeContext&) = delete;
    CardUpgradeContext& operator=(const CardUpgradeContext&) = delete;

    // Whether the chosen image stands in for the shipped one.
    bool registered() const;
    // Why the chosen image cannot be written to a card; empty when it stands in, or when only
    // another image standing in kept it out.
    const QString& refusal() const;
    Quorvel::EXO::CardUpdateTarget target() const;
    const QString& file() const;

private:
    const std::shared_ptr<IExoSettings> m_settings;
    const Quorvel::EXO::ExoCardType m_type;
    const Quorvel::EXO::CardUpdateTarget m_target;
    const QString m_file;
    bool m_registered = false;
    QString m_refusal;
};

} // namespace Kestrune::Core
