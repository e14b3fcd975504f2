/*
 * Declares an analyser that keeps its meters and source socket alive through shared pointers,
 * while its getters expose only weak or raw ones.
 */
#pragma once

#include "core/console/ISpectrumAnalyzer.h"

namespace KestruneCore {

class SpectrumAnalyzer : public ISpectrumAnalyzer
{
    Q_OBJECT

public:
    SpectrumAnalyzer(QList<std::shared_ptr<IMeter>> bandMeters, std::shared_ptr<IReceiverSocket> sourceSocket,
                     QObject* parent = nullptr);
    ~SpectrumAnalyzer() override;

    QList<std::weak_ptr<IMeter>> meters() const override;
    IReceiverSocket* receiverSocket() const override;

private:
    QList<std::shared_ptr<IMeter>> m_bandMeters;
    // Backs the raw pointer that receiverSocket() returns.
    std::shared_ptr<IReceiverSocket> m_sourceSocket;
};

} // namespace KestruneCore
