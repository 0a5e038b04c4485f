// The window library's catalogues (qtbase_fr.qm, ...) follow the interface
// language; one catalogue is installed at a time.
#include "translations/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace translations {

namespace {

// Locales of the interface languages, in the tables' order.
const QLocale::Language InterfaceLocales[] = {QLocale::French, QLocale::English, QLocale::Italian, QLocale::German,
                                              QLocale::Spanish};

// The catalogue installed, with the language it holds.
struct InstalledCatalogue {
    std::unique_ptr<QTranslator> translator;
    QLocale::Language language = QLocale::AnyLanguage;
};

InstalledCatalogue& installedCatalogue()
{
    static InstalledCatalogue catalogue;
    return catalogue;
}

} // namespace

bool ApplyLibraryTranslations(Language languageId)
{
    InstalledCatalogue& installed = installedCatalogue();
    const QLocale::Language language = InterfaceLocales[LanguageIndex(languageId)];
    // The catalogue of this language is in place already: every text of the
    // library is in it, and installing it again would only tell every window
    // of a change that changes nothing.
    if (installed.translator && installed.language == language)
        return true;
    if (installed.translator) {
        QCoreApplication::removeTranslator(installed.translator.get());
        installed = {};
    }
    if (language == QLocale::English)
        return true;
    auto catalogue = std::make_unique<QTranslator>();
    if (!catalogue->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (!QCoreApplication::installTranslator(catalogue.get()))
        return false;
    installed = {std::move(catalogue), language};
    return true;
}

} // namespace translations
