// The banks and the choosers speak the interface language: after each
// language command, a bank's boxes (an empty bank, a bank too full, a
// picture that could not be stored, with its reason) and the choosers'
// windows come out in that language.

#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "banks/bank_state.h"
#include "banks/bank_window_fixture.h"
#include "canvas/tool_codes.h"
#include "outside/choosers.h"
#include "platform/paths.h"
#include "support/scripted_dialogs.h"
#include "translations/language_test_support.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <cerrno>
#include <cstring>

using namespace langtest;

namespace {

// A text for each interface language, French first.
using PerLanguage = std::array<const char*, 5>;

using BankLanguages = qztest::BankWindowTest;

// One window serves every language pass. Each pass switches the language and then raises three
// boxes in a fixed order: the press on an empty list, the fabric cap, and the store failure. Each
// box is checked by its position in the recorded list.
TEST_F(BankLanguages, TheBankBoxesFollowTheInterfaceLanguage)
{
    prepareDataRoot();
    TForm1* form = start();
    // Texts are matched with startsWith, so a box may add words after them. The Italian entry's
    // leading blank must still match the box text exactly at its start.
    const PerLanguage noObject = {"Aucun Objet disponible", "No Object available", " Nessuno Oggetto disponibile",
                                  "Kein Gegenstand verfügbar", "Ningún Objeto disponible"};
    // The test expects this box from the cap applied to a fabric count of 600 below. The text is a
    // prefix too.
    const PerLanguage tooMany = {"La banque de tissus contient plus de 500 motifs",
                                 "The fabric bank holds more than 500 patterns",
                                 "La banca dei tessuti contiene più di 500 motivi",
                                 "Die Stoffbank enthält mehr als 500 Muster",
                                 "El banco de tejidos contiene más de 500 motivos"};
    // This one is compared in full, title included. The failure below carries a full path, but the
    // expected reason names only the base name, Objet1.JPG, after the line break.
    const PerLanguage notStored = {"L'objet n'a pas pu être enregistré dans la banque :\nImpossible d'écrire "
                                   "\"Objet1.JPG\" : permission refusée",
                                   "The object could not be stored in the bank:\nCannot write \"Objet1.JPG\": "
                                   "Permission denied",
                                   "L'oggetto non ha potuto essere salvato nella banca:\nImpossibile scrivere "
                                   "\"Objet1.JPG\": permesso negato",
                                   "Das Objekt konnte nicht in der Bank gespeichert werden:\n\"Objet1.JPG\" kann "
                                   "nicht geschrieben werden: keine Berechtigung",
                                   "El objeto no se pudo guardar en el banco:\nNo se puede escribir \"Objet1.JPG\": "
                                   "permiso denegado"};
    const PerLanguage titles = {"Message de Couturaline", "Message of Couturaline", "Messaggio di Couturaline",
                                "Mitteilung von Couturaline", "Mensaje de Couturaline"};
    // Every array is indexed through LanguageIndex, so the entries of each array must stay in that
    // order.
    for (const Language language : translations::Languages) {
        SCOPED_TRACE(language);
        // runLanguage switches the interface language before any box is raised, so all three boxes
        // of a pass come out in that pass's language.
        runLanguage(form, language);
        // A fresh recorder for each pass restarts the count at zero. One OK is queued for each of
        // the three boxes the pass should raise.
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK).answer(IDOK).answer(IDOK);
        // The list is emptied so that the press at (3, 3) on Image111254 is expected to raise the
        // no-object box, the first one recorded.
        form->ListBox7->clear();
        form->Image111254MouseDown(Qt::LeftButton, {}, 3, 3);
        // The count is passed by reference and may come back cut. The value is above the 500 that
        // the second text names.
        int32_t fabrics = 600;
        ApplyBankCap(BankCap::Fabrics, fabrics);
        // The failure is built from the system error EACCES on a write. The third box joins the
        // translated message for this key with the failure's reason.
        banks::tellStoreFailure("banks.not_stored.object",
                                platform::FileFailure::system(EACCES, platform::FileAction::Write,
                                                              QStringLiteral("/home/anne/Objets/Objet1.JPG")));
        // ASSERT rather than EXPECT, so that the indexing below never runs past a shorter list of
        // boxes.
        ASSERT_EQ(boxes.count(), 3u);
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QString::fromUtf8(noObject[translations::LanguageIndex(language)])));
        EXPECT_TRUE(boxes.boxes()[1].text.startsWith(QString::fromUtf8(tooMany[translations::LanguageIndex(language)])));
        EXPECT_EQ(boxes.boxes()[2].text, QString::fromUtf8(notStored[translations::LanguageIndex(language)]));
        EXPECT_EQ(boxes.boxes()[2].title, QString::fromUtf8(titles[translations::LanguageIndex(language)]));
    }
}

// The accessory chooser takes the language the main window hands it in the
// exchange record: its title, its types and its buttons.
TEST_F(BankLanguages, TheChoosersFollowTheLanguageTheyAreGiven)
{
    prepareDataRoot();
    // The root is read after it is prepared, because the exchange record below is written into it.
    const QString root = platform::dataRootPath();
    const PerLanguage titles = {"Banque des accessoires", "Accessory bank", "Banca degli accessori", "Zubehörbank",
                                "Banco de accesorios"};
    // The main window's words for the type, without their blanks.
    const PerLanguage hats = {"Chapeaux", "Hats", "Cappelli", "Hüte", "el Capotillo"};
    const PerLanguage cancel = {"Annuler", "Cancel", "Annulla", "Abbrechen", "Cancelar"};
    for (const Language language : translations::Languages) {
        SCOPED_TRACE(language);
        // The record is value-initialised, so only the chooser code differs from zero. That code
        // carries the language in its stored form, not as the Language value.
        ChooserExchangeRecord record{};
        record.ChooserCode = translations::StoredLanguage(language);
        // The record is written before the chooser opens, since the chooser takes its language
        // from this record rather than from the interface.
        outside::writeExchange(root, record);
        QString type, cancelText;
        qztest::ScriptedDialogs dialogs;
        // The handler runs when the chooser opens modally. It reads item 4 of the "types" combo
        // and the Cancel button's text while the window still exists, then closes it with mrCancel
        // so that nothing is chosen.
        dialogs.modal([&](QWidget& window) {
            type = window.findChild<QComboBox*>(QStringLiteral("types"))->itemText(4);
            cancelText = window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
            return int(mrCancel);
        });
        // Opens the accessory chooser that the scripted handler above answers.
        Doneaccessoires();
        // Exactly one modal window is expected for each language. Its recorded title is checked
        // next.
        ASSERT_EQ(dialogs.modals().size(), 1u);
        EXPECT_EQ(dialogs.modals().back().title, QString::fromUtf8(titles[translations::LanguageIndex(language)]));
        EXPECT_EQ(type, QString::fromUtf8(hats[translations::LanguageIndex(language)]));
        EXPECT_EQ(cancelText, QString::fromUtf8(cancel[translations::LanguageIndex(language)]));
    }
}

} // namespace
