#pragma once
// The five interface-language commands of the main window, by LanguageId.

#include "shell/TForm1.h"

namespace qztest {

enum Language { French = 0, English = 1, Italian = 2, German = 3, Spanish = 4 };

// Runs the menu command of `language` (any other number runs none).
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

} // namespace qztest
