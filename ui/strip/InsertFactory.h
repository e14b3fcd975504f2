/*
 * Declares the factory that turns a core insert into an Insert facade, with its return and send
 * sockets made by the two injected factories.
 */
#pragma once

#include "ui/strip/IInsertFactory.h"

#include <QObject>

namespace UserInterface {

class IAudioReceiverFactory;
class IAudioSourceFactory;

class InsertFactory : public QObject, public IInsertFactory
{
    Q_OBJECT

public:
    InsertFactory(IAudioReceiverFactory* audioReceiverFactory, IAudioSourceFactory* audioSourceFactory,
                  QObject* parent = nullptr);

    Insert* createInsertFor(KestruneCore::IInsert* insert, QObject* parent) override;

private:
    // Not owned; used on each createInsertFor call.
    IAudioReceiverFactory* m_audioReceiverFactory;
    IAudioSourceFactory* m_audioSourceFactory;
};

} // namespace UserInterface
