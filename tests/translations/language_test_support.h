#pragma once
// Helpers shared by the language tests: the five language commands by
// language, and the language saved in the settings record.

#include "shell/TForm1.h"
#include "shell/state_records.h"
#include "support/test_support.h"
#include "translations/language.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>
#include <set>

namespace langtest {

using translations::Language;
inline constexpr Language French = Language::French;
inline constexpr Language English = Language::English;
inline constexpr Language Italian = Language::Italian;
inline constexpr Language German = Language::German;
inline constexpr Language Spanish = Language::Spanish;

// Runs the interface-language command of `language`, as its menu item does.
inline void runLanguage(TForm1* form, Language language)
{
    switch (language) {
    case French: form->Francais1Click(); break;
    case English: form->Anglais1Click(); break;
    case Italian: form->Italien1Click(); break;
    case German: form->Allemand1Click(); break;
    case Spanish: form->Espagnol1Click(); break;
    }
}

// The language the settings record in the home folder stores (its first
// integer); none when the file does not hold exactly one record or stores
// a number that names no language.
inline std::optional<Language> savedLanguage(const qztest::TempHome& home)
{
    const QByteArray file = qztest::readFile(home.file(QStringLiteral("Documents/para_windows_2.bin")));
    if (file.size() != static_cast<int>(sizeof(SettingsRecord)))
        return std::nullopt;
    int32_t stored = -1;
    std::memcpy(&stored, file.constData(), sizeof stored);
    if (stored < 0 || stored >= translations::LanguageCount)
        return std::nullopt;
    return translations::LanguageFromStored(stored);
}

// A text worth translating: it holds a word of three letters or more.
inline bool hasWords(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
    return word.match(text).hasMatch();
}

// Every action reachable from a menu bar or menu, submenus included.
inline void collectActions(const QList<QAction*>& actions, std::set<const QObject*>& out)
{
    for (QAction* a : actions) {
        out.insert(a);
        if (QMenu* sub = a->menu())
            collectActions(sub->actions(), out);
    }
}

} // namespace langtest
