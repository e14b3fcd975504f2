/*
 * Defines what the scene can read, set and watch on a graphic equaliser, leaving the work to an
 * implementing class. Settings that vary pair a getter with a change signal, and a view reads the
 * getter again when the signal comes. The getters behind the three gang properties are inherited
 * from AbstractGangable, while their signals are declared here.
 */
#pragma once

#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"
#include "ui/strip/AbstractGangable.h"
#include "ui/strip/GraphicEqBandModel.h"
#include "ui/strip/IMeter.h"

#include <QColor>
#include <QObject>

namespace UserInterface {

// One graphic equaliser of the rack as the scene shows it: switch, output trim, bands,
// sockets, meters, recall safe and gang.
class IGraphicEqItem : public QObject, public AbstractGangable
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(UserInterface::GraphicEqBandModel* bands READ bands CONSTANT)
    Q_PROPERTY(UserInterface::ReceiverSocket* receiverSocket READ audioInput CONSTANT)
    Q_PROPERTY(UserInterface::SenderSocket* senderSocket READ audioOutput CONSTANT)
    Q_PROPERTY(UserInterface::IMeter* inputMeter READ inputMeter CONSTANT)
    Q_PROPERTY(UserInterface::IMeter* outputMeter READ outputMeter CONSTANT)
    Q_PROPERTY(float outputTrim READ outputTrim WRITE setOutputTrim NOTIFY outputTrimChanged)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)
    Q_PROPERTY(bool belongsToGang READ belongsToGang NOTIFY belongsToGangChanged)
    Q_PROPERTY(QColor gangColor READ gangColor NOTIFY gangColorChanged)
    Q_PROPERTY(qulonglong gangId READ gangId NOTIFY gangIdChanged)

public:
    using QObject::QObject;
    ~IGraphicEqItem() override = default;

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // dB.
    virtual float outputTrim() const = 0;
    virtual void setOutputTrim(float trim) = 0;
    // The meters, sockets and band model are CONSTANT properties without a signal, so an
    // implementation must return the same pointers for its whole life.
    virtual IMeter* inputMeter() const = 0;
    virtual IMeter* outputMeter() const = 0;
    // The scene knows this as receiverSocket, and audioOutput() as senderSocket.
    virtual ReceiverSocket* audioInput() const = 0;
    virtual SenderSocket* audioOutput() const = 0;
    virtual GraphicEqBandModel* bands() const = 0;
    virtual bool safeEnabled() const = 0;
    virtual void enableSafe(bool enabled) = 0;

public slots:
    // Every band back to 0 dB.
    virtual void flatten() = 0;

signals:
    // These signals carry no value; the matching getter must already give the new state when one
    // is emitted.
    void enabledChanged();
    void outputTrimChanged();
    void safeEnabledChanged();
    void belongsToGangChanged();
    void gangColorChanged();
    void gangIdChanged();
};

} // namespace UserInterface
