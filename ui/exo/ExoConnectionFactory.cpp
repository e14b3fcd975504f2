/*
 * Chooses between an emulated link and an engine link each time a slot asks for one.
 */
#include "ui/exo/ExoConnectionFactory.h"

#include "ui/exo/ExoConnection.h"
#include "ui/exo/ExoEmulation.h"
#include "ui/exo/ExoEmulationConnectionWrapper.h"

#include <utility>

namespace Kestrune::UI {

ExoConnectionFactory::ExoConnectionFactory(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender,
                                           std::shared_ptr<ExoEmulation> emulation)
    : m_sender(std::move(sender))
    , m_emulation(std::move(emulation))
{
}

ExoConnectionFactory::~ExoConnectionFactory() = default;

std::shared_ptr<Kestrune::Core::IExoConnection> ExoConnectionFactory::create(quint8 slotIndex) const
{
    // The emulation state is read at each call, so a change affects links created afterwards and
    // leaves existing ones as they are.
    if (m_emulation && m_emulation->enabled())
        return std::make_shared<ExoEmulationConnectionWrapper>(m_emulation->connection(slotIndex));
    return std::make_shared<ExoConnection>(slotIndex, m_sender);
}

} // namespace Kestrune::UI
