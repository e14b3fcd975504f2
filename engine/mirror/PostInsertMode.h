#pragma once

#include <QtGlobal>

namespace Kestrune {
namespace Engine {

// Whether a strip's post-fade insert is in use; only a mono strip can have it on.
enum class PostInsertMode : qint32 {
    Off = 0,
    On = 1,
};

} // namespace Engine
} // namespace Kestrune
