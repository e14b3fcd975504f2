#pragma once

#include "ui/scopes/GlobalScope.h"
#include "ui/session/MacroModel.h"
#include "ui/session/Preferences.h"
#include "ui/session/Snapshot.h"
#include "ui/session/SnapshotModel.h"
#include "ui/strip/AutomixerModel.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/EffectModel.h"
#include "ui/strip/GlobalTapTempoControl.h"
#include "ui/strip/GraphicEqModel.h"
#include "ui/strip/MatrixInputModel.h"
#include "ui/strip/SoloChannel.h"

#include <QObject>
#include <QString>

namespace KestruneCore {
class ISession;
}

namespace UserInterface {

// The scene's view of the open session. It keeps no session values of its own: every read and
// write goes to the core session, whose change signals the session factory forwards to the
// notify signals here. The models behind the constant properties live for the whole run and
// follow every session load.
class Session : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::ChannelList* channels READ channels CONSTANT)
    Q_PROPERTY(UserInterface::SnapshotModel* snapshots READ snapshots CONSTANT)
    Q_PROPERTY(UserInterface::Snapshot* currentSnapshot READ currentSnapshot CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString fileUrl READ fileUrl WRITE setFileUrl NOTIFY fileUrlChanged)
    Q_PROPERTY(bool autosaveOn READ autoSaveOn WRITE setAutoSaveOn NOTIFY autoSaveOnChanged)
    Q_PROPERTY(bool autosaveTempDisabled READ autosaveTempDisabled NOTIFY autosaveTempDisabledChanged)
    Q_PROPERTY(UserInterface::GraphicEqModel* graphicEqModel READ graphicEqModel CONSTANT)
    Q_PROPERTY(UserInterface::EffectModel* effectModel READ effectModel CONSTANT)
    Q_PROPERTY(bool sessionLoading READ sessionLoading NOTIFY sessionLoadingStateChanged)
    Q_PROPERTY(UserInterface::Preferences* preferences READ preferences CONSTANT)
    Q_PROPERTY(UserInterface::MatrixInputModel* matrixInputs READ matrixInputs CONSTANT)
    Q_PROPERTY(UserInterface::MacroModel* macros READ macros CONSTANT)
    Q_PROPERTY(UserInterface::SoloChannel* activeSoloChannel READ activeSoloChannel WRITE setActiveSoloChannel NOTIFY
                   activeSoloChannelChanged)
    Q_PROPERTY(UserInterface::GlobalTapTempoControl* globalTapTempoControl READ globalTapTempoControl CONSTANT)
    Q_PROPERTY(UserInterface::GlobalScope* globalScope READ globalScope CONSTANT)

public:
    Session(KestruneCore::ISession* session, SnapshotModel* snapshots, Snapshot* currentSnapshot,
            ChannelList* channels, GraphicEqModel* graphicEqModel, EffectModel* effectModel,
            MatrixInputModel* matrixInputs, MacroModel* macros, GlobalScope* globalScope, Preferences* preferences,
            Kestrune::UI::AutomixerModel* automixerModel, QObject* parent = nullptr);

    ChannelList* channels() const;
    SnapshotModel* snapshots() const;
    Snapshot* currentSnapshot() const;
    QString name() const;
    void setName(const QString& name);
    QString fileUrl() const;
    void setFileUrl(const QString& fileUrl);
    bool autoSaveOn() const;
    void setAutoSaveOn(bool on);
    bool autosaveTempDisabled() const;
    GraphicEqModel* graphicEqModel() const;
    EffectModel* effectModel() const;
    bool sessionLoading() const;
    Preferences* preferences() const;
    MatrixInputModel* matrixInputs() const;
    MacroModel* macros() const;
    SoloChannel* activeSoloChannel() const;
    // Ignored for the active channel and for a channel that is not a solo strip.
    void setActiveSoloChannel(SoloChannel* channel);
    GlobalTapTempoControl* globalTapTempoControl() const;
    GlobalScope* globalScope() const;
    // For the program, which hands it to the scene itself; not a property of the session.
    Kestrune::UI::AutomixerModel* automixerModel() const;

signals:
    void nameChanged(QString name);
    void fileUrlChanged(QString fileUrl);
    void autoSaveOnChanged();
    void autosaveTempDisabledChanged();
    void sessionLoadingStateChanged();
    void activeSoloChannelChanged();

private:
    void activate(SoloChannel* channel);

    KestruneCore::ISession* m_session;
    SnapshotModel* m_snapshots;
    Snapshot* m_currentSnapshot;
    ChannelList* m_channels;
    GraphicEqModel* m_graphicEqModel;
    EffectModel* m_effectModel;
    Preferences* m_preferences;
    Kestrune::UI::AutomixerModel* m_automixerModel;
    MatrixInputModel* m_matrixInputs;
    MacroModel* m_macros;
    SoloChannel* m_activeSoloChannel = nullptr;
    GlobalScope* m_globalScope;
    GlobalTapTempoControl* m_globalTapTempoControl = nullptr;
};

} // namespace UserInterface
