/*
 * Declares the factory for meter facades, with overloads for single and stereo core meters.
 */
#pragma once

#include "ui/strip/IMeterFactory.h"

#include <QObject>

namespace UserInterface {

class MeterFactory : public QObject, public IMeterFactory
{
    Q_OBJECT

public:
    explicit MeterFactory(QObject* parent = nullptr);

    Meter* createMeter(const std::weak_ptr<KestruneCore::IMeter>& target, QObject* parent) override;
    // Returns null for an expired target, so callers must handle that.
    IMeter* createMeter(const std::weak_ptr<KestruneCore::IStereoMeter>& target, QObject* parent) override;
};

} // namespace UserInterface
