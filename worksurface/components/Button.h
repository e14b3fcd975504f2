#pragma once

#include "worksurface/components/IButton.h"

namespace Kestrune::Worksurface {

// A push button: reports each change of its switch state to the binding holding its handle.
class Button : public IButton
{
public:
    Button(quint8 id, quint8 sectionIndex, ButtonType type);
    ~Button() override;

    bool handle(const SerialMessage& message) override;
    void onEvent(SectionEvent event) override;

    quint8 id() const override { return m_id; }
    quint8 sectionIndex() const override { return m_sectionIndex; }
    ButtonType type() const override { return m_type; }
    std::weak_ptr<ButtonHandle> takeHandle() override;
    void releaseHandle(ButtonHandle* handle) override;

private:
    const quint8 m_id;
    const quint8 m_sectionIndex;
    const ButtonType m_type;
    std::shared_ptr<ButtonHandle> m_handle;
    bool m_state = false;
};

} // namespace Kestrune::Worksurface
