#pragma once

#include "core/console/HeadphoneControllerSignals.h"
#include "core/console/IHeadphoneController.h"

#include <memory>
#include <vector>

namespace KestruneCore {

// One headphone level over every output socket of the headphone card. It keeps no level
// of its own: the level is always read back from the first socket, so it is whatever
// that socket clamped and stored.
class HeadphoneController : public HeadphoneControllerSignals, public IHeadphoneController
{
public:
    // Headphone sockets sit this far below the level the user sets.
    static constexpr float trimOffset = -10.0f;

    explicit HeadphoneController(QObject* parent = nullptr);

    void registerSockets(const std::vector<std::shared_ptr<IReceiverSocket>>& sockets) override;
    void setHeadphoneTrim(float trim) override;
    float headphoneTrim() const override;
    HeadphoneControllerSignals* headphoneControllerSignals() override;

private:
    std::vector<std::shared_ptr<IReceiverSocket>> m_sockets;
};

} // namespace KestruneCore
