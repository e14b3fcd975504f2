/*
 * Assembles a matrix input in stages. It first makes a send and a bus member for each matrix bus,
 * then the source socket, and then the input that takes over both. The members exist before the
 * input does, so their name source is filled in afterwards. The finished input is announced last.
 */
#include "core/console/MatrixInputFactory.h"

#include "common/OscAddress.h"
#include "core/console/IBusMember.h"
#include "core/console/IBusMemberFactory.h"
#include "core/console/IBusRepository.h"
#include "core/console/IMatrixBusSendFactory.h"
#include "core/console/IMeterFactory.h"
#include "core/console/IUninitializedBusMember.h"
#include "core/console/MatrixInput.h"
#include "core/io/ILocalSocketFactory.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/InternalSocketInfo.h"
#include "core/session/IScopeManager.h"

namespace KestruneCore {

using Kestrune::Core::DataLoadScope;
using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketMode;

// The send factory comes as a plain pointer and must outlive this object; the other collaborators
// are shared.
MatrixInputFactory::MatrixInputFactory(std::shared_ptr<IBusRepository> busRepository,
                                       IMatrixBusSendFactory* matrixBusSendFactory,
                                       std::shared_ptr<Kestrune::Core::ILocalSocketFactory> localSocketFactory,
                                       std::shared_ptr<IMeterFactory> meterFactory,
                                       std::shared_ptr<IBusMemberFactory> busMemberFactory,
                                       std::shared_ptr<IScopeManager> scopeManager, QObject* parent)
    : IMatrixInputFactory(parent)
    , m_busRepository(std::move(busRepository))
    , m_matrixBusSendFactory(matrixBusSendFactory)
    , m_localSocketFactory(std::move(localSocketFactory))
    , m_meterFactory(std::move(meterFactory))
    , m_busMemberFactory(std::move(busMemberFactory))
    , m_scopeManager(std::move(scopeManager))
{
}

MatrixInputFactory::~MatrixInputFactory() = default;

IMatrixInput* MatrixInputFactory::createMatrixInput(IConsoleState* consoleState, quint16 index, QObject* parent)
{
    // The index counts from 0 and the number from 1: index 0 becomes input number 1.
    const auto inputNumber = static_cast<quint16>(index + 1);

    std::vector<IMatrixBusSend*> sends;
    std::vector<IUninitializedBusMember*> members;
    // Sends and members follow the repository's bus order; with no matrix busses the input simply
    // gets no sends.
    for (IBus* bus : m_busRepository->matrixBusses()) {
        IMatrixBusSend* send = m_matrixBusSendFactory->createMatrixBusSendFor(consoleState, inputNumber, bus, parent);
        sends.push_back(send);
        members.push_back(m_busMemberFactory->createAndRegisterBusMemberFor(send, bus, parent));
    }

    const auto meter = m_meterFactory->createDisabledMeter();
    // The address uses the index but the label uses the number, so index 0 has "/matrix/0/source"
    // and shows as "Matrix 1".
    const Common::OscAddress address(QStringLiteral("/matrix/%1/source").arg(index));
    auto* socketInfo = new InternalSocketInfo(index, QStringLiteral("Matrix %1").arg(inputNumber), inputNumber,
                                              m_scopeManager, parent);
    auto source = m_localSocketFactory->createInternalReceiverSocket(InternalSocketType::MatrixInput, address,
                                                                     socketInfo, meter, SocketMode::Mono,
                                                                     DataLoadScope::Recalled);

    // The index also serves as the engine id. The sends and the source are moved away here and
    // must not be used below.
    auto* input = new MatrixInput(consoleState, index, inputNumber, std::move(sends), std::move(source), parent);

    for (IUninitializedBusMember* uninitialized : members) {
        // The function keeps a bare pointer, so the input must be alive whenever a member's name
        // is read.
        IBusMember* member = uninitialized->setAuxBusMemberNameSource([input] { return input->name(); });
        // Passes later renames on to the member's own listeners.
        QObject::connect(input, &IMatrixInput::nameChanged, member, &IBusMember::memberNameChanged);
    }

    // Comes last so that listeners receive an input whose members already have their name source.
    emit matrixInputCreated(input);
    return input;
}

} // namespace KestruneCore
