#pragma once

#include "app/IDependencyResolverOptions.h"

#include <QStringList>

namespace UserInterface {

// Parses the argument list (program path first) into four flags that never change
// afterwards, so the getters are safe from any thread. Options this reader does not
// know (the application object's "developer" among them) and positional words are
// passed over silently.
class DependencyResolverOptions : public IDependencyResolverOptions
{
public:
    explicit DependencyResolverOptions(const QStringList& arguments);

    bool enableEngineLogging() const override;
    bool enableOscLogging() const override;
    bool enableOldLocalIO() const override;
    bool warmBoot() const override;

private:
    bool m_enableEngineLogging = false;
    bool m_enableOscLogging = false;
    bool m_enableOldLocalIO = false;
    bool m_warmBoot = false;
};

} // namespace UserInterface
