/*
 * Creates Headphones objects that share one core controller, which is held as a plain pointer and
 * may be null.
 */
#pragma once

#include "ui/io/IHeadphonesFactory.h"

#include <QObject>

namespace KestruneCore {
class IHeadphoneController;
}

namespace UserInterface {

class HeadphonesFactory : public QObject, public IHeadphonesFactory
{
    Q_OBJECT

public:
    explicit HeadphonesFactory(KestruneCore::IHeadphoneController* controller, QObject* parent = nullptr);

    Headphones* createHeadphones(QObject* parent) override;

private:
    // Must outlive the objects made with it.
    KestruneCore::IHeadphoneController* m_controller;
};

} // namespace UserInterface
