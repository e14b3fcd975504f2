#pragma once

#include <QString>

namespace Common {

// The engine address of a model object: "/"-separated, always with a leading "/",
// never with a trailing one (except the root "/" itself).
class OscAddress
{
public:
    explicit OscAddress(const QString& address);
    OscAddress(const QString& path, const QString& name);
    OscAddress(const OscAddress& parent, const QString& name);

    OscAddress(const OscAddress&) = default;
    OscAddress(OscAddress&&) noexcept = default;
    OscAddress& operator=(const OscAddress&) = default;
    OscAddress& operator=(OscAddress&&) noexcept = default;

    const QString& address() const;
    // The text after the last "/".
    QString name() const;
    // The text up to and including the last "/".
    QString path() const;

    void setAddressFrom(const QString& path, const QString& name);

private:
    QString m_address;
};

} // namespace Common
