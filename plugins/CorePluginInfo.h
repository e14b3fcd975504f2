#pragma once

#include <QString>
#include <QtGlobal>

namespace Kestrune::Core {

// What the plug-in manager tells about one loaded core plug-in.
struct CorePluginInfo
{
    quint16 id = 0;
    QString name;
    QString description;
};

} // namespace Kestrune::Core
