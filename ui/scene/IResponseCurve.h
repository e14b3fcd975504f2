#pragma once

#include <QObject>

namespace Common {

// A law between a control position (or an engine meter byte) and the decibels it stands
// for. The curve type selects between the laws of a curve that has several.
class IResponseCurve : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ type WRITE setType NOTIFY typeChanged)

public:
    explicit IResponseCurve(QObject* parent = nullptr);
    ~IResponseCurve() override;

    virtual float conversion(float value) const = 0;
    virtual float reverseConversion(float value) const = 0;
    virtual void setType(int type);
    virtual int type() const;

signals:
    void typeChanged();

private:
    int m_type = 0;
};

} // namespace Common
