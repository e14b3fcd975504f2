/*
 * Checks a language switch from three sides: what setLanguage returns, how often languageChanged
 * fires, and what reaches the log. A tiny .qm file written to a temporary folder serves as the one
 * translation that can be found. An event filter on the application object shows whether a
 * translator was really installed or removed, which the signal alone doesn't tell. That last test
 * needs a QCoreApplication to exist already.
 */
#include "app/Translator.h"

#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The smallest translation file the translator accepts: the magic number and one
// message block holding only its end mark.
QByteArray emptyTranslation()
{
    const unsigned char bytes[] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95, 0xcd, 0x21, 0x1c,
                                   0xbf, 0x60, 0xa1, 0xbd, 0xdd, 0x69, 0x00, 0x00, 0x00, 0x01, 0x01};
    // The length is passed explicitly because the data holds zero bytes, at which a plain C string
    // would end.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Counts the translators installed in the application by the events their changes send.
class LanguageChangeCounter : public QObject
{
public:
    int count = 0;

protected:
    // Qt sends LanguageChange synchronously when a translator is installed or removed, so the
    // count can be read right after setLanguage. Returning false lets the event go on to the
    // application.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        return false;
    }
};

TEST(TranslatorTest, IsTranslatableIsAlwaysEmpty)
{
    Translator translator;
    EXPECT_EQ(translator.emptyString(), QString());
    EXPECT_EQ(translator.property("isTranslatable").toString(), QString());
}

TEST(TranslatorTest, BuiltInEnglishIsAlwaysChosen)
{
    Translator translator;
    QSignalSpy changed(&translator, &Translator::languageChanged);
    EXPECT_TRUE(translator.setLanguage(QStringLiteral("en_EN")));
    EXPECT_EQ(changed.count(), 1);
}

TEST(TranslatorTest, MissingOrMalformedLanguagesChangeNothing)
{
    Translator translator;
    QSignalSpy changed(&translator, &Translator::languageChanged);
    LogCapture log;
    // This name has the accepted form, so it gets as far as the search and is logged as not found,
    // unlike the refused names below.
    EXPECT_FALSE(translator.setLanguage(QStringLiteral("xx_YY")));
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("Translator: no translation for \"xx_YY\"")));

    // Anything but a plain locale name is refused before a file is looked for.
    for (const char* name : {"../x", "de", "de_de", "DE_DE", "de_DE/../../etc", "abcd_EF", ""}) {
        SCOPED_TRACE(name);
        // Cleared for each name, since the whole list of warnings is compared and must hold this
        // name's refusal alone.
        log.clear();
        EXPECT_FALSE(translator.setLanguage(QString::fromLatin1(name)));
        EXPECT_EQ(log.messages(QtWarningMsg),
                  QStringList(QStringLiteral("Translator: refused the locale name \"%1\"").arg(QLatin1String(name))));
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST(TranslatorTest, FoundTranslationIsInstalledAndEnglishRemovesIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("de_DE.qm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(emptyTranslation());
    file.close();

    LanguageChangeCounter installs;
    QCoreApplication::instance()->installEventFilter(&installs);
    {
        Translator translator(folder.path() + QLatin1Char('/'));
        QSignalSpy changed(&translator, &Translator::languageChanged);
        EXPECT_TRUE(translator.setLanguage(QStringLiteral("de_DE")));
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(installs.count, 1);

        // A failed switch keeps the language in use.
        EXPECT_FALSE(translator.setLanguage(QStringLiteral("fr_FR")));
        // Still 1: the failed switch neither removed the German translator nor installed another.
        EXPECT_EQ(installs.count, 1);

        EXPECT_TRUE(translator.setLanguage(QStringLiteral("en_EN")));
        EXPECT_EQ(changed.count(), 2);
        // Removing the German translator sends the second event; if English installed a translator
        // of its own, the count would be 3.
        EXPECT_EQ(installs.count, 2);
    }
    QCoreApplication::instance()->removeEventFilter(&installs);
}

} // namespace
