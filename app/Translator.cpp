/*
 * Switches the application's translation and signals the change so that bound texts are evaluated
 * again. setLanguage() loads the new translation before it drops the current one, so a failed load
 * leaves the old language in place. At most one translator is installed per object, owned by
 * m_translator.
 */
#include "app/Translator.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

const char* const Translator::BuiltInLocale = "en_EN";
const char* const Translator::DefaultLocaleFolder = ":/locale/";

namespace {
// Only a plain locale name reaches the file look-up, never a path.
const QRegularExpression kLocaleName(QStringLiteral("^[a-z]{2,3}_[A-Z]{2}$"));
} // namespace

Translator::Translator(QObject* parent)
    : Translator(QString::fromLatin1(DefaultLocaleFolder), parent)
{
}

Translator::Translator(const QString& localeFolder, QObject* parent)
    : QObject(parent)
    , m_localeFolder(localeFolder)
{
}

Translator::~Translator()
{
    removeTranslation();
}

QString Translator::emptyString() const
{
    return QString();
}

bool Translator::setLanguage(const QString& localeName)
{
    // The built-in texts need no file: removing the installed translator uncovers them.
    if (localeName == QLatin1String(BuiltInLocale)) {
        removeTranslation();
        emit languageChanged();
        return true;
    }
    // For example, "de_DE" passes, while "de" and "../de_DE" are refused.
    if (!kLocaleName.match(localeName).hasMatch()) {
        qWarning("Translator: refused the locale name \"%s\"", qPrintable(localeName));
        return false;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(m_localeFolder + localeName)) {
        qWarning("Translator: no translation for \"%s\"", qPrintable(localeName));
        return false;
    }
    removeTranslation();
    m_translator = std::move(translator);
    // The application does not take ownership; m_translator keeps the object alive while it is
    // installed.
    QCoreApplication::installTranslator(m_translator.get());
    emit languageChanged();
    return true;
}

void Translator::removeTranslation()
{
    if (!m_translator)
        return;
    QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
}
