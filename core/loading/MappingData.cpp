#include "core/loading/MappingData.h"

#include <QDebug>

namespace Kestrune::Core {

void reportFailedTargetWrite(const std::exception& failure)
{
    qWarning().noquote() << "DataLoader: a record write failed:" << failure.what();
}

} // namespace Kestrune::Core
