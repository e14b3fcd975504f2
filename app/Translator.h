#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

// The scene's translation ("phrase"). Views append isTranslatable, always empty, to their
// translated texts, so that those bindings are evaluated again after a language switch.
// The program starts in its built-in English.
class Translator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString isTranslatable READ emptyString NOTIFY languageChanged)

public:
    static const char* const BuiltInLocale;
    static const char* const DefaultLocaleFolder;

    explicit Translator(QObject* parent = nullptr);
    // The seam of the tests: the folder the translations are looked up in.
    Translator(const QString& localeFolder, QObject* parent = nullptr);
    ~Translator() override;

    QString emptyString() const;

    // Chooses the language by locale name ("de_DE"); "en_EN" is the built-in English.
    // Returns whether the language was switched; a name of another form or a translation
    // that cannot be loaded is logged and changes nothing.
    Q_INVOKABLE bool setLanguage(const QString& localeName);

signals:
    void languageChanged();

private:
    void removeTranslation();

    QString m_localeFolder;
    std::unique_ptr<QTranslator> m_translator;
};
