/*
 * Probes the module step by step through the protocol handler. Each processEvents call asks for
 * the id, a received id leads to a set-up read, and a confirmed device signature ends the probing
 * by changing what type() returns. Outgoing requests go straight to the message queue, and
 * create() hands over to the callback given at construction.
 */
#include "exo/cards/ExoOptocoreCardInitializer.h"

#include "exo/ExoMessage.h"
#include "exo/IExoMessageQueue.h"
#include "exo/cards/OptocoreProtocolHandler.h"

#include <utility>

namespace Quorvel::EXO {

ExoOptocoreCardInitializer::ExoOptocoreCardInitializer(unsigned char version, std::string fpgaVersion,
                                                       std::shared_ptr<IExoMessageQueue> queue,
                                                       std::shared_ptr<ExoSlotLogger> slotLogger,
                                                       std::function<void()> createCallback)
    : m_version(version)
    , m_fpgaVersion(std::move(fpgaVersion))
    , m_handler(std::make_unique<OptocoreProtocolHandler>(this))
    , m_queue(std::move(queue))
    , m_slotLogger(std::move(slotLogger))
    , m_createCallback(std::move(createCallback))
{
}

ExoOptocoreCardInitializer::~ExoOptocoreCardInitializer() = default;

ExoCardType ExoOptocoreCardInitializer::type() const
{
    // Worked out anew on each call, so a version changed by updateCardData counts at once: 176
    // gives None, while 177 gives Optocore until the signature is confirmed.
    if (m_signatureConfirmed || !OptoModuleComSupported())
        return ExoCardType::None;
    return ExoCardType::Optocore;
}

bool ExoOptocoreCardInitializer::OptoModuleComSupported() const
{
    return m_version >= FirstModuleVersion;
}

ExoCardType ExoOptocoreCardInitializer::initializedType() const
{
    return ExoCardType::Optocore;
}

void ExoOptocoreCardInitializer::create()
{
    m_createCallback();
}

void ExoOptocoreCardInitializer::updateCardData(std::uint8_t version, const std::string& fpgaVersion, std::uint32_t)
{
    m_version = version;
    m_fpgaVersion = fpgaVersion;
}

void ExoOptocoreCardInitializer::process(const ExoMessage& message)
{
    if (message.type() == ExoMessageType::Optocore)
        m_handler->processExoOptocoreMessage(message);
}

void ExoOptocoreCardInitializer::processEvents()
{
    m_handler->requestOptocoreRead(OptocoreMessageId::ReadId);
}

void ExoOptocoreCardInitializer::sendMessageToCard(const ExoMessage& message)
{
    // Without a queue the message is dropped.
    if (m_queue)
        m_queue->push(message);
}

void ExoOptocoreCardInitializer::receiveOptocoreId(unsigned char) const
{
    // The id value itself is not kept; its arrival shows that the module answers.
    m_handler->requestOptocoreRead(OptocoreMessageId::ReadSystemSetup);
}

void ExoOptocoreCardInitializer::receiveOptocoreDeviceSignature()
{
    // Nothing in this class clears the flag, so one confirmation lasts for the life of the object.
    m_signatureConfirmed = true;
}

} // namespace Quorvel::EXO
