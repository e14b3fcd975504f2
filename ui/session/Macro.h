#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>

namespace KestruneCore {
class IMacro;
}

namespace UserInterface {

// One entry of a macro bar. A wrapping entry keeps its macro index and position in its core
// macro (and so in the session); a stand-alone entry keeps its own. Name, icon and colour
// are always the entry's own: the scene looks them up by macro index.
class Macro : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int macroIndex READ macroIndex WRITE setMacroIndex NOTIFY macroIndexChanged)
    Q_PROPERTY(QUrl iconUrl READ iconUrl WRITE setIconUrl NOTIFY iconUrlChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    Macro(KestruneCore::IMacro* core, QObject* parent);
    Macro(const QString& name, int macroIndex, const QUrl& iconUrl, const QColor& color, QObject* parent);

    QString name() const;
    void setName(const QString& name);
    int macroIndex() const;
    void setMacroIndex(int macroIndex);
    QUrl iconUrl() const;
    void setIconUrl(const QUrl& iconUrl);
    QColor color() const;
    void setColor(const QColor& color);
    int modelIndex() const;
    void setModelIndex(int modelIndex);

signals:
    void nameChanged();
    void macroIndexChanged();
    void iconUrlChanged();
    void colorChanged();
    void modelIndexChanged();

private:
    KestruneCore::IMacro* m_coreMacro = nullptr;
    QString m_name;
    int m_macroIndex = -1;
    QUrl m_iconUrl;
    QColor m_color;
    int m_modelIndex = -1;
};

} // namespace UserInterface
