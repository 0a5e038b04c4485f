// The project commands speak the interface language: after each language
// command, the boxes of the collections and of a failed save, and the texts
// the project reset sets, come out in that language, failures with their
// reasons in it too.

#include "projects/project_fixture.h"
#include "translations/language_test_support.h"

#include "platform/tspeedbutton.h"

#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cerrno>
#include <cstring>

using namespace langtest;

namespace {

using ProjectLanguages = qztest::ProjectTest;

// A text for each interface language, French first.
using PerLanguage = std::array<const char*, 5>;

TEST_F(ProjectLanguages, TheBoxesAndTextsFollowTheInterfaceLanguage)
{
    // A few words of each text, in each language.
    const PerLanguage emptyName = {"Veuillez saisir un Nom valide", "Please seize a valid Name",
                                   "Volete afferrare un Nome valido", "Packen Sie bitte einen",
                                   "Por favor asga un Nombre"};
    const PerLanguage deleteNote = {"Pour supprimer un projet entier", "To delete an entire project",
                                    "Per eliminare un progetto intero", "Um ein ganzes Projekt zu löschen",
                                    "Para borrar un proyecto entero"};
    const PerLanguage notSaved = {"Le projet n'a pas pu être enregistré :\nImpossible d'écrire \"robe.jpg\" : "
                                  "plus de place sur le disque",
                                  "The project could not be saved:\nCannot write \"robe.jpg\": No space left on device",
                                  "Non è stato possibile salvare il progetto:\nImpossibile scrivere \"robe.jpg\": "
                                  "spazio esaurito sul disco",
                                  "Das Projekt konnte nicht gespeichert werden:\n\"robe.jpg\" kann nicht geschrieben "
                                  "werden: kein Speicherplatz mehr auf dem Gerät",
                                  "No se ha podido guardar el proyecto:\nNo se puede escribir \"robe.jpg\": no queda "
                                  "espacio en el dispositivo"};
    const PerLanguage noMannequin = {"Aucun", "None", "Nessuno", "Keine", "Ninguno"};
    const PerLanguage undoHint = {"Annulation de la dernière modification", "Undo the last change",
                                  "Annullamento dell'ultima modifica", "Löschen der letzten Änderung",
                                  "Deshacer la última modificación"};
    for (const Language language : translations::Languages) {
        SCOPED_TRACE(language);
        runLanguage(form, language);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK).answer(IDOK).answer(IDOK);

        form->Edit2->setText(QString());
        form->SpeedButton1810Click();
        form->Supprimerlacollection1Click();
        form->TellProjectWriteFailure(
            QStringLiteral("Cannot write \"robe.jpg\": %1").arg(QString::fromLocal8Bit(std::strerror(ENOSPC))));
        ASSERT_EQ(boxes.count(), 3u);
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QString::fromUtf8(emptyName[translations::LanguageIndex(language)])));
        EXPECT_TRUE(boxes.boxes()[1].text.startsWith(QString::fromUtf8(deleteNote[translations::LanguageIndex(language)])));
        EXPECT_EQ(boxes.boxes()[2].text, QString::fromUtf8(notSaved[translations::LanguageIndex(language)]));

        form->ResetProjectSession();
        EXPECT_EQ(form->Label100->text(), QString::fromUtf8(noMannequin[translations::LanguageIndex(language)]));
        EXPECT_EQ(form->SpeedButton50->toolTip(), QString::fromUtf8(undoHint[translations::LanguageIndex(language)]));
    }
}

} // namespace
