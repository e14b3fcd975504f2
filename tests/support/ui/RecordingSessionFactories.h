/*
 * Stands in for a set of factories and records who asked for what. Every create method first
 * appends an entry to the list and then returns its result, so the order of the entries is the
 * order of the calls across all the factories. Six interfaces are implemented by the class itself;
 * effects and global scopes are made by two member objects that hold a pointer to the same list.
 * New models get the parent passed in, and nothing here deletes them.
 */
#pragma once

#include "ui/scopes/IGlobalScopeFactory.h"
#include "ui/session/IMacroModelFactory.h"
#include "ui/session/ISnapshotFactory.h"
#include "ui/session/ISnapshotModelFactory.h"
#include "ui/session/MacroModel.h"
#include "ui/session/Snapshot.h"
#include "ui/session/SnapshotModel.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/EffectModel.h"
#include "ui/strip/GraphicEqModel.h"
#include "ui/strip/IChannelListFactory.h"
#include "ui/strip/IEffectModelFactory.h"
#include "ui/strip/IGraphicEqModelFactory.h"
#include "ui/strip/IMatrixInputModelFactory.h"
#include "ui/strip/MatrixInputModel.h"

#include <QString>

#include <memory>
#include <vector>

// One create call of the factories below: what was made, over which core object, with which parent.
struct SessionFactoryCall
{
    // The label is fixed per create method, such as "channels" or "macros", and tells entries
    // apart when two share the same core object.
    QString made;
    // An address for comparing only: its type is lost, and the object may be gone by the time the
    // test looks at the entry.
    const void* over;
    QObject* parent;
};

// The factories the interface session factory uses, logging their create calls in order into
// one shared list. Each hands out an empty model of its kind (the global scope factory hands out
// none, as a global scope needs the channel scopes of a whole console).
class RecordingSessionFactories : public UserInterface::IChannelListFactory,
                                  public UserInterface::ISnapshotModelFactory,
                                  public UserInterface::ISnapshotFactory,
                                  public UserInterface::IGraphicEqModelFactory,
                                  public UserInterface::IMatrixInputModelFactory,
                                  public UserInterface::IMacroModelFactory
{
public:
    // Logs through a pointer into the enclosing object's list, so it may be called only while that
    // list lives.
    class Effects : public UserInterface::IEffectModelFactory
    {
    public:
        explicit Effects(std::vector<SessionFactoryCall>* calls)
            : m_calls(calls)
        {
        }
        UserInterface::EffectModel* createEffectModel(const std::vector<KestruneCore::IEffect*>& effects,
                                                      QObject* parent) override
        {
            // The effects come by reference, so the entry holds the address of the caller's
            // vector, not of an effect. It matches only if the very same vector was passed on; a
            // copy with equal contents has another address.
            m_calls->push_back({"effects", &effects, parent});
            return new UserInterface::EffectModel({}, parent);
        }

    private:
        std::vector<SessionFactoryCall>* m_calls;
    };

    class Scopes : public UserInterface::IGlobalScopeFactory
    {
    public:
        explicit Scopes(std::vector<SessionFactoryCall>* calls)
            : m_calls(calls)
        {
        }
        UserInterface::GlobalScope* createGlobalScope(KestruneCore::IGlobalScope* scope, QObject* parent) const override
        {
            // The method is const, but the list is only pointed to, so an entry can still be
            // added.
            m_calls->push_back({"global scope", scope, parent});
            return nullptr;
        }

    private:
        std::vector<SessionFactoryCall>* m_calls;
    };

    UserInterface::ChannelList* createChannelListFor(KestruneCore::ISession* session, QObject* parent) override
    {
        calls.push_back({"channels", session, parent});
        return new UserInterface::ChannelList({}, nullptr, nullptr, nullptr, parent);
    }
    UserInterface::SnapshotModel* createSnapshotModel(KestruneCore::ISession* session, QObject* parent) override
    {
        calls.push_back({"snapshots", session, parent});
        // The session appears only in the log; the model itself is given nullptr in its place.
        return new UserInterface::SnapshotModel(nullptr, parent);
    }
    UserInterface::Snapshot* createSnapshot(KestruneCore::ISnapshot* snapshot, QObject* parent) override
    {
        calls.push_back({"current snapshot", snapshot, parent});
        // Unlike the models, the snapshot wraps the core object it was asked for, so that object
        // has to stay valid while the snapshot uses it.
        return new UserInterface::Snapshot(snapshot, parent);
    }
    UserInterface::GraphicEqModel* createGraphicEqModelFor(KestruneCore::IGraphicEqualiserModel* model,
                                                           QObject* parent) override
    {
        calls.push_back({"graphic eqs", model, parent});
        return new UserInterface::GraphicEqModel({}, parent);
    }
    UserInterface::MatrixInputModel* createMatrixInputModel(const std::vector<KestruneCore::IMatrixInput*>& inputs,
                                                            QObject* parent) override
    {
        // As with the effects, this is the address of the caller's vector.
        calls.push_back({"matrix inputs", &inputs, parent});
        return new UserInterface::MatrixInputModel({}, parent);
    }
    UserInterface::MacroModel* createMacroModel(const QList<KestruneCore::IMacro*>* macros, QObject* parent) override
    {
        calls.push_back({"macros", macros, parent});
        // The macros are not handed to the model; that they were passed shows only in the log
        // entry.
        return new UserInterface::MacroModel(parent);
    }

    // Shared by the two members below through its address. Use one object in place: a copy's
    // effects and scopes would go on logging into the list of the original.
    std::vector<SessionFactoryCall> calls;
    Effects effects{&calls};
    // Shared ownership lets the scope factory be handed to code that keeps it, but it does not
    // keep the list alive; no scope may be asked for once this object is gone.
    std::shared_ptr<Scopes> scopes = std::make_shared<Scopes>(&calls);
};
