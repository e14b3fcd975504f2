#pragma once

#include <QObject>
#include <QtGlobal>

#include <memory>

namespace KestruneCore {

class IMacroData;

// One placed macro button; its indexes live only in its stored record.
class IMacro : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IMacro() override = default;

    virtual quint16 id() const = 0;
    // -1 once the record is gone.
    virtual int macroIndex() const = 0;
    virtual void setMacroIndex(int macroIndex) = 0;
    // The position on the macro bar; -1 once the record is gone.
    virtual int modelIndex() const = 0;
    virtual void setModelIndex(int modelIndex) = 0;
    virtual void setData(const std::weak_ptr<IMacroData>& data) = 0;

signals:
    void macroIndexChanged();
    void modelIndexChanged();
};

} // namespace KestruneCore
