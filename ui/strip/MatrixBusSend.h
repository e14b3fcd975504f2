/*
 * Declares the IMatrixBusSend facade backed by a core send; the core interface of the same name
 * lives in another namespace.
 */
#pragma once

#include "ui/strip/IMatrixBusSend.h"

namespace KestruneCore {
class IMatrixBusSend;
}

namespace UserInterface {

class MatrixBusSend : public IMatrixBusSend
{
    Q_OBJECT

public:
    MatrixBusSend(KestruneCore::IMatrixBusSend* send, QObject* parent = nullptr);

    QString name() const override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    // dB; the core keeps it within its range.
    float gain() const override;
    void setGain(float gain) override;
    bool safeEnabled() const override;
    void enableSafe(bool enabled) override;

private:
    // Fixed for the facade's life and not owned by it.
    KestruneCore::IMatrixBusSend* const m_send;
};

} // namespace UserInterface
