#pragma once

#include "engine/protocol/EngineMessage.h"

#include <QtGlobal>

namespace Kestrune {
namespace Engine {

// Where a module of an engine strip takes its signal from, or sends it to, for both legs
// at once. Sequence fields are cleared on the way in, so routes compare equal whatever
// frame sequence a message carried.
class ModuleRoute
{
public:
    using EngineHeader = EMS::EngineMessage::EngineHeader;

    ModuleRoute() = default;
    ModuleRoute(EngineHeader left, EngineHeader right);
    // Left on the channel, right on the next one: a strip's right leg always runs there.
    ModuleRoute(quint16 channel, EMS::EngineMessage::EngineModule module, quint8 parameter);

    bool operator==(const ModuleRoute& other) const;
    bool operator!=(const ModuleRoute& other) const;

    bool leftRouted() const { return m_left != 0; }
    bool rightRouted() const { return m_right != 0; }
    const EngineHeader& left() const { return m_left; }
    const EngineHeader& right() const { return m_right; }

    void setLeftRoute(EngineHeader header);
    void setRightRoute(EngineHeader header);

    void clear();
    // Clears the one leg equal to the header, the left one first.
    void clear(EngineHeader header);

private:
    static EngineHeader withoutSequence(EngineHeader header);

    EngineHeader m_left;
    EngineHeader m_right;
};

} // namespace Engine
} // namespace Kestrune
