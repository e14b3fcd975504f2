/*
 * Exposes the recall safes as Qt properties, one for each aspect of a channel, so that bindings
 * can read, write and follow them. A read goes to the getter, a write to the enable method, and
 * the notify signal tells a binding to read again. All of them work through the one core scope
 * pointer, which has to be valid from construction on. Adding a safe takes a property line, a
 * getter, an enable method and a signal here, plus a connection in the constructor that ties the
 * signal to its core flag.
 */
#pragma once

#include <QObject>

namespace KestruneCore {
// A forward declaration is enough because only a pointer is kept, so users of this header do not
// pull in the core interface.
class IChannelLoadScope;
}

namespace UserInterface {

// The recall safes of one channel, or of one kind of channel in the global scope: each
// safe is the inverse of a load flag of the core scope (a safe that is on keeps the aspect
// out of recalls). Nothing is stored here; every change of a core flag, wherever it comes
// from, is announced on the matching notify signal.
class ChannelScope : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool inputRouteSafeEnabled READ inputRouteSafeEnabled WRITE enableInputRouteSafe
                   NOTIFY inputRouteSafeEnabledChanged)
    Q_PROPERTY(bool busModeSafeEnabled READ busModeSafeEnabled WRITE enableBusModeSafe
                   NOTIFY busModeSafeEnabledChanged)
    Q_PROPERTY(bool controlGroupMembersSafeEnabled READ controlGroupMembersSafeEnabled
                   WRITE enableControlGroupMembersSafe NOTIFY controlGroupMembersSafeEnabledChanged)
    Q_PROPERTY(bool channelStereoSafeEnabled READ channelStereoSafeEnabled WRITE enableChannelStereoSafe
                   NOTIFY channelStereoSafeEnabledChanged)
    Q_PROPERTY(bool channelNameSafeEnabled READ channelNameSafeEnabled WRITE enableChannelNameSafe
                   NOTIFY channelNameSafeEnabledChanged)
    Q_PROPERTY(bool filtersSafeEnabled READ filtersSafeEnabled WRITE enableFiltersSafe
                   NOTIFY filtersSafeEnabledChanged)
    Q_PROPERTY(bool trimSafeEnabled READ trimSafeEnabled WRITE enableTrimSafe
                   NOTIFY trimSafeEnabledChanged)
    Q_PROPERTY(bool delaySafeEnabled READ delaySafeEnabled WRITE enableDelaySafe
                   NOTIFY delaySafeEnabledChanged)
    Q_PROPERTY(bool balanceAndWidthSafeEnabled READ balanceAndWidthSafeEnabled WRITE enableBalanceAndWidthSafe
                   NOTIFY balanceAndWidthSafeEnabledChanged)
    Q_PROPERTY(bool valvoraSafeEnabled READ valvoraSafeEnabled WRITE enableValvoraSafe
                   NOTIFY valvoraSafeEnabledChanged)
    Q_PROPERTY(bool preInsertSafeEnabled READ preInsertSafeEnabled WRITE enablePreInsertSafe
                   NOTIFY preInsertSafeEnabledChanged)
    Q_PROPERTY(bool equaliserSafeEnabled READ equaliserSafeEnabled WRITE enableEqualiserSafe
                   NOTIFY equaliserSafeEnabledChanged)
    Q_PROPERTY(bool multiDynamicsSafeEnabled READ multiDynamicsSafeEnabled WRITE enableMultiDynamicsSafe
                   NOTIFY multiDynamicsSafeEnabledChanged)
    Q_PROPERTY(bool keyedDynamicsSafeEnabled READ keyedDynamicsSafeEnabled WRITE enableKeyedDynamicsSafe
                   NOTIFY keyedDynamicsSafeEnabledChanged)
    Q_PROPERTY(bool postInsertSafeEnabled READ postInsertSafeEnabled WRITE enablePostInsertSafe
                   NOTIFY postInsertSafeEnabledChanged)
    Q_PROPERTY(bool auxSendsSafeEnabled READ auxSendsSafeEnabled WRITE enableAuxSendsSafe
                   NOTIFY auxSendsSafeEnabledChanged)
    Q_PROPERTY(bool groupAssignsSafeEnabled READ groupAssignsSafeEnabled WRITE enableGroupAssignsSafe
                   NOTIFY groupAssignsSafeEnabledChanged)
    Q_PROPERTY(bool directOutsSafeEnabled READ directOutsSafeEnabled WRITE enableDirectOutsSafe
                   NOTIFY directOutsSafeEnabledChanged)
    Q_PROPERTY(bool muteSafeEnabled READ muteSafeEnabled WRITE enableMuteSafe
                   NOTIFY muteSafeEnabledChanged)
    Q_PROPERTY(bool faderSafeEnabled READ faderSafeEnabled WRITE enableFaderSafe
                   NOTIFY faderSafeEnabledChanged)
    Q_PROPERTY(bool panSafeEnabled READ panSafeEnabled WRITE enablePanSafe
                   NOTIFY panSafeEnabledChanged)

public:
    // The parent owns this object in Qt's usual way, but the scope is neither adopted nor deleted.
    ChannelScope(KestruneCore::IChannelLoadScope* scope, QObject* parent = nullptr);

    // Over a ChannelGlobalScopeAdapter a safe reads on as soon as one member does not load the
    // aspect. With load flags true, false, true the adapter answers false, and the negated result
    // here is true.
    bool inputRouteSafeEnabled() const;
    // Passing true keeps the input route out of recalls and false lets recalls load it again. The
    // other enable methods take their argument in the same sense.
    void enableInputRouteSafe(bool safe);
    bool busModeSafeEnabled() const;
    void enableBusModeSafe(bool safe);
    bool controlGroupMembersSafeEnabled() const;
    void enableControlGroupMembersSafe(bool safe);
    bool channelStereoSafeEnabled() const;
    void enableChannelStereoSafe(bool safe);
    bool channelNameSafeEnabled() const;
    void enableChannelNameSafe(bool safe);
    bool filtersSafeEnabled() const;
    void enableFiltersSafe(bool safe);
    // The trim is the input trim flag of the core scope; the channel's gain is handled by the
    // fader safe.
    bool trimSafeEnabled() const;
    void enableTrimSafe(bool safe);
    bool delaySafeEnabled() const;
    void enableDelaySafe(bool safe);
    // One safe for two controls, since the core scope has a single flag for balance and width.
    bool balanceAndWidthSafeEnabled() const;
    void enableBalanceAndWidthSafe(bool safe);
    bool valvoraSafeEnabled() const;
    void enableValvoraSafe(bool safe);
    bool preInsertSafeEnabled() const;
    void enablePreInsertSafe(bool safe);
    bool equaliserSafeEnabled() const;
    void enableEqualiserSafe(bool safe);
    bool multiDynamicsSafeEnabled() const;
    void enableMultiDynamicsSafe(bool safe);
    bool keyedDynamicsSafeEnabled() const;
    void enableKeyedDynamicsSafe(bool safe);
    bool postInsertSafeEnabled() const;
    void enablePostInsertSafe(bool safe);
    // Aux sends and group assigns are separate safes, so a recall can load one and leave the
    // other.
    bool auxSendsSafeEnabled() const;
    void enableAuxSendsSafe(bool safe);
    bool groupAssignsSafeEnabled() const;
    void enableGroupAssignsSafe(bool safe);
    // Backed by the channel output route flag, the counterpart of the input route flag behind
    // inputRouteSafeEnabled().
    bool directOutsSafeEnabled() const;
    void enableDirectOutsSafe(bool safe);
    bool muteSafeEnabled() const;
    void enableMuteSafe(bool safe);
    bool faderSafeEnabled() const;
    void enableFaderSafe(bool safe);
    bool panSafeEnabled() const;
    void enablePanSafe(bool safe);

signals:
    // The notify signals carry no value, so a receiver has to call the getter. Over a
    // ChannelGlobalScopeAdapter one write can raise the same signal several times, and a value
    // read at an early one may still change before the write has reached the last member.
    void inputRouteSafeEnabledChanged();
    void busModeSafeEnabledChanged();
    void controlGroupMembersSafeEnabledChanged();
    void channelStereoSafeEnabledChanged();
    void channelNameSafeEnabledChanged();
    void filtersSafeEnabledChanged();
    void trimSafeEnabledChanged();
    void delaySafeEnabledChanged();
    void balanceAndWidthSafeEnabledChanged();
    void valvoraSafeEnabledChanged();
    void preInsertSafeEnabledChanged();
    void equaliserSafeEnabledChanged();
    void multiDynamicsSafeEnabledChanged();
    void keyedDynamicsSafeEnabledChanged();
    void postInsertSafeEnabledChanged();
    void auxSendsSafeEnabledChanged();
    void groupAssignsSafeEnabledChanged();
    void directOutsSafeEnabledChanged();
    void muteSafeEnabledChanged();
    void faderSafeEnabledChanged();
    void panSafeEnabledChanged();

private:
    // The only state of the class. It is set in the constructor and not changed afterwards, and
    // each getter and enable method dereferences it.
    KestruneCore::IChannelLoadScope* m_scope;
};

} // namespace UserInterface
