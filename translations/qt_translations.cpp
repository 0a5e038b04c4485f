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

// Locales of the interface languages, by LanguageId.
const QLocale::Language InterfaceLocales[] = {QLocale::French, QLocale::English, QLocale::Italian, QLocale::German,
                                              QLocale::Spanish};

std::unique_ptr<QTranslator>& installedCatalogue()
{
    static std::unique_ptr<QTranslator> catalogue;
    return catalogue;
}

} // namespace

bool ApplyLibraryTranslations(int languageId)
{
    std::unique_ptr<QTranslator>& installed = installedCatalogue();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (languageId < 0 || languageId >= int(std::size(InterfaceLocales)))
        return true;
    const QLocale::Language language = InterfaceLocales[languageId];
    if (language == QLocale::English)
        return true;
    auto catalogue = std::make_unique<QTranslator>();
    if (!catalogue->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (!QCoreApplication::installTranslator(catalogue.get()))
        return false;
    installed = std::move(catalogue);
    return true;
}

} // namespace translations
