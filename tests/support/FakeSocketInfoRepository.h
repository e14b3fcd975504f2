/*
 * Owns the socket-information records and gives them out by weak or shared pointer. Creation and
 * substitution fill records through assign, and loading finds them through matches, so a new
 * parameter that identifies a socket has to be handled in both. Ids come from nextId and are not
 * reused after a deletion.
 */
#pragma once

#include "core/io/ISocketInfoRepository.h"
#include "core/io/SocketInfoParameters.h"
#include "tests/support/FakeSocketInfo.h"

#include <QStringList>

#include <memory>
#include <vector>

// Socket-information records kept in memory. Look-ups match the way the session table does
// (kind, port, hardware id and, outside the expansion port, device and card); every call is
// logged by name and the parameters of the look-ups and creations are kept.
class FakeSocketInfoRepository : public Kestrune::Core::ISocketInfoRepository
{
public:
    // Lets a test put a record in place without a trace in calls or creations. createSocketInfo
    // and the fallback of substituteOrCreateSocketInfo use it too, after logging their own call.
    std::shared_ptr<FakeSocketInfo> addRecord(const Kestrune::Core::SocketInfoParameters& parameters)
    {
        auto record = std::make_shared<FakeSocketInfo>(nextId++);
        assign(*record, parameters);
        records.push_back(record);
        return record;
    }

    void startSocketInfoBatchLoad() override { calls << "start"; }
    void endSocketInfoBatchLoad() override { calls << "end"; }

    std::weak_ptr<Kestrune::Core::ISocketInfo> loadSocketInfo(
        const Kestrune::Core::SocketInfoParameters& parameters) override
    {
        calls << "load";
        loads.push_back(parameters);
        // The oldest match wins when several records fit. With no match the result is an empty
        // weak pointer, and no record is made.
        for (const auto& record : records) {
            if (matches(*record, parameters))
                return record;
        }
        return {};
    }

    std::weak_ptr<Kestrune::Core::ISocketInfo> createSocketInfo(
        const Kestrune::Core::SocketInfoParameters& parameters) override
    {
        calls << "create";
        creations.push_back(parameters);
        // The repository keeps the owning pointer; the caller's weak pointer expires once the
        // record is deleted and nobody else holds it.
        return addRecord(parameters);
    }

    std::shared_ptr<Kestrune::Core::ISocketInfo> substituteOrCreateSocketInfo(
        const std::shared_ptr<Kestrune::Core::ISocketInfo>& socketInfo,
        const Kestrune::Core::SocketInfoParameters& parameters) override
    {
        calls << "substitute";
        for (const auto& record : records) {
            // A null socketInfo or an id that is not in the list falls through to a new record. A
            // found one is overwritten in place, so its id, control mode and write count survive
            // and pointers to it stay valid.
            if (socketInfo && record->id() == socketInfo->id()) {
                assign(*record, parameters);
                return record;
            }
        }
        return addRecord(parameters);
    }

    void deleteSocketInfo(const std::weak_ptr<Kestrune::Core::ISocketInfo>& socketInfo) override
    {
        calls << "delete";
        const auto doomed = socketInfo.lock();
        // An expired pointer is still logged as a delete, but removes nothing.
        if (!doomed)
            return;
        for (auto it = records.begin(); it != records.end(); ++it) {
            // Compared by object, not by id, so a record of another repository with the same id is
            // left alone.
            if (*it == doomed) {
                records.erase(it);
                // Erasing invalidates the iterator, so the loop must not go on.
                return;
            }
        }
    }

    std::vector<std::shared_ptr<FakeSocketInfo>> records;
    std::vector<Kestrune::Core::SocketInfoParameters> loads;
    std::vector<Kestrune::Core::SocketInfoParameters> creations;
    QStringList calls;
    quint64 nextId = 1;

private:
    // Leaves recordId, mode and controlModeWrites untouched, since the parameters do not supply
    // them here.
    static void assign(FakeSocketInfo& record, const Kestrune::Core::SocketInfoParameters& parameters)
    {
        record.infoType = parameters.socketInfoType;
        record.type = parameters.socketType;
        record.hardwareId = parameters.socketHardwareId;
        record.number = parameters.socketNumber;
        record.port = parameters.portType;
        record.portNo = parameters.portNumber;
        record.portDevice = parameters.portDeviceType;
        record.device = parameters.deviceType;
        record.deviceNo = parameters.deviceNumber;
        record.card = parameters.cardType;
        record.cardNo = parameters.cardNumber;
    }

    // Socket type and socket number are not compared: a request differing from a record only in
    // those still finds it.
    static bool matches(const FakeSocketInfo& record, const Kestrune::Core::SocketInfoParameters& parameters)
    {
        if (record.infoType != parameters.socketInfoType || record.port != parameters.portType
            || record.portNo != parameters.portNumber || record.hardwareId != parameters.socketHardwareId)
            return false;
        // For such a port, the same kind, port and hardware id suffice, so a record with card
        // number 2 also answers a request for card number 3.
        if (parameters.exoPort)
            return true;
        return record.portDevice == parameters.portDeviceType && record.device == parameters.deviceType
            && record.deviceNo == parameters.deviceNumber && record.card == parameters.cardType
            && record.cardNo == parameters.cardNumber;
    }
};
