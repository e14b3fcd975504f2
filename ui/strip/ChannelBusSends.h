#pragma once

#include <QAbstractListModel>
#include <QList>

namespace KestruneCore {
class IConsoleState;
}

namespace UserInterface {

class ChannelBusSend;
class FilteredChannelBusSends;

// All sends of one channel in the core's bus order, with the counts the scene sizes and
// labels its send sections by, the aux and group-assign views, and the recall safes of
// groups of sends. Changes of the sends' switches and routing that arrive during a load
// are counted once, when the recall ends.
class ChannelBusSends : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int numberOfBusAssigns READ numberOfBusAssigns NOTIFY numberOfBusAssignsChanged)
    Q_PROPERTY(bool hasBusAssigns READ hasBusAssigns NOTIFY hasBusAssignsChanged)
    Q_PROPERTY(int numberOfAuxSends READ numberOfAuxSends NOTIFY numberOfAuxSendsChanged)
    Q_PROPERTY(int numberOfEnabledAuxSends READ numberOfEnabledAuxSends NOTIFY numberOfEnabledAuxSendsChanged)
    Q_PROPERTY(int numberOfPreMuteAuxSends READ numberOfPreMuteAuxSends NOTIFY numberOfPreMuteAuxSendsChanged)
    Q_PROPERTY(int numberOfPreFaderAuxSends READ numberOfPreFaderAuxSends NOTIFY numberOfPreFaderAuxSendsChanged)
    Q_PROPERTY(int numberOfPostFaderAuxSends READ numberOfPostFaderAuxSends NOTIFY numberOfPostFaderAuxSendsChanged)
    Q_PROPERTY(UserInterface::FilteredChannelBusSends* groupAssigns READ groupAssigns CONSTANT)
    Q_PROPERTY(UserInterface::FilteredChannelBusSends* auxSends READ auxSends CONSTANT)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)
    Q_PROPERTY(bool safeEnabledForAuxSends READ safeEnabledForAuxSends WRITE setSafeEnabledForAuxSends NOTIFY
                   safeEnabledForAuxSendsChanged)
    Q_PROPERTY(bool safeEnabledForGroupAssigns READ safeEnabledForGroupAssigns WRITE setSafeEnabledForGroupAssigns
                   NOTIFY safeEnabledForGroupAssignsChanged)

public:
    static constexpr int ModelDataRole = Qt::UserRole + 1;
    // Whether the send's bus is a group or the master bus.
    static constexpr int IsGroupRole = Qt::UserRole + 2;

    ChannelBusSends(const QList<ChannelBusSend*>& sends, KestruneCore::IConsoleState* consoleState,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int numberOfBusAssigns() const;
    bool hasBusAssigns() const;
    int numberOfAuxSends() const;
    int numberOfEnabledAuxSends() const;
    int numberOfPreMuteAuxSends() const;
    int numberOfPreFaderAuxSends() const;
    int numberOfPostFaderAuxSends() const;

    Q_INVOKABLE UserInterface::FilteredChannelBusSends* groupAssigns() const;
    Q_INVOKABLE UserInterface::FilteredChannelBusSends* auxSends() const;
    // Null for a row that does not exist.
    Q_INVOKABLE UserInterface::ChannelBusSend* itemAt(int index) const;

    // True while any send is recall-safe.
    bool safeEnabled() const;
    void enableSafe(bool enabled);
    // True while any send of the view is recall-safe.
    bool safeEnabledForAuxSends() const;
    void setSafeEnabledForAuxSends(bool enabled);
    bool safeEnabledForGroupAssigns() const;
    void setSafeEnabledForGroupAssigns(bool enabled);

signals:
    void numberOfBusAssignsChanged();
    void hasBusAssignsChanged();
    void numberOfAuxSendsChanged();
    void numberOfEnabledAuxSendsChanged();
    void numberOfPreMuteAuxSendsChanged();
    void numberOfPreFaderAuxSendsChanged();
    void numberOfPostFaderAuxSendsChanged();
    void safeEnabledChanged();
    void safeEnabledForAuxSendsChanged();
    void safeEnabledForGroupAssignsChanged();

private slots:
    // Applies what changed during a recall once it has ended.
    void updateSendModels();
    void updateNumberOfBusAssigns();
    void updateNumberOfAuxSendsPositions();

private:
    bool loading() const;
    void markAndRefresh(bool& mark);
    void applyPendingChanges();
    void storeCount(int& count, int value, void (ChannelBusSends::*changed)());
    static bool anySafe(const FilteredChannelBusSends* view);
    static void setSafe(const FilteredChannelBusSends* view, bool enabled);

    const QList<ChannelBusSend*> m_sends;
    KestruneCore::IConsoleState* m_consoleState;
    FilteredChannelBusSends* m_auxSends;
    FilteredChannelBusSends* m_groupAssigns;

    int m_numberOfBusAssigns = 0;
    int m_numberOfAuxSends = 0;
    int m_numberOfEnabledAuxSends = 0;
    int m_numberOfPreMuteAuxSends = 0;
    int m_numberOfPreFaderAuxSends = 0;
    int m_numberOfPostFaderAuxSends = 0;

    bool m_routingChanged = false;
    bool m_enableChanged = false;
    bool m_positionChanged = false;
};

} // namespace UserInterface
