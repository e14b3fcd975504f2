#pragma once

#include <QString>

#include <memory>

namespace Kestrune::Worksurface {

class ISettings;

// The log of the section connections and the firmware updater. Debug lines are written
// only while the settings ask for them; the texts carry their own prefixes.
class Logger
{
public:
    explicit Logger(std::shared_ptr<ISettings> settings);

    void debug(const QString& text) const;
    void info(const QString& text) const;
    void warning(const QString& text) const;
    void error(const QString& text) const;

private:
    std::shared_ptr<ISettings> m_settings;
};

} // namespace Kestrune::Worksurface
