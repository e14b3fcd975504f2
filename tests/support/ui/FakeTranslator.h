#pragma once

#include <QObject>
#include <QString>

// The root context object "phrase" of the scene tests: its always-empty isTranslatable
// lets translated texts re-evaluate when the language changes.
class FakeTranslator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString isTranslatable READ emptyString NOTIFY languageChanged)

public:
    using QObject::QObject;

    QString emptyString() const { return QString(); }

    // The bindings that re-evaluate on a language change.
    int listeners() const { return receivers(SIGNAL(languageChanged())); }

    // As if the user had picked another language.
    void changeLanguage() { emit languageChanged(); }

signals:
    void languageChanged();
};
