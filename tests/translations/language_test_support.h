#pragma once
// Helpers shared by the language tests: the five language commands by
// language number, and the language saved in the settings record.

#include "shell/TForm1.h"
#include "shell/state_records.h"
#include "support/test_support.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <cstring>
#include <set>

namespace langtest {

enum Language { French = 0, English = 1, Italian = 2, German = 3, Spanish = 4 };

// Runs the interface-language command of `language`, as its menu item does.
inline void runLanguage(TForm1* form, int language)
{
    switch (language) {
    case French: form->Francais1Click(); break;
    case English: form->Anglais1Click(); break;
    case Italian: form->Italien1Click(); break;
    case German: form->Allemand1Click(); break;
    case Spanish: form->Espagnol1Click(); break;
    default: break;
    }
}

// The first integer of the settings record in the home folder; -1 when the
// file does not hold exactly one record.
inline int32_t savedLanguage(const qztest::TempHome& home)
{
    const QByteArray file = qztest::readFile(home.file(QStringLiteral("Documents/para_windows_2.bin")));
    int32_t language = -1;
    if (file.size() == static_cast<int>(sizeof(SettingsRecord)))
        std::memcpy(&language, file.constData(), sizeof language);
    return language;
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
