// The memo commands speak the interface language: after each language
// command, the delete and merge questions, the trash's delete question and
// the memo state label come out in that language.

#include "memo_fixture.h"
#include "translations/language_test_support.h"

#include "platform/picture_files.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTabWidget>

#include <array>

using namespace langtest;
using qztest::MemoTest;
using qztest::ScriptedBoxes;

namespace {

// A text for each interface language, French first.
using PerLanguage = std::array<const char*, 5>;

TEST_F(MemoTest, TheQuestionsAndTheStateFollowTheInterfaceLanguage)
{
    makeMemos(3);
    // A few words of each text, in each language.
    const PerLanguage deleteQuestion = {"supprimer définitivement", "permanently delete", "eliminare definitivamente",
                                        "endgültig löschen", "borrar definitivamente"};
    const PerLanguage mergeQuestion = {"fusionner ces images", "merge these images", "unire queste immagini",
                                       "Bilder wirklich zusammenführen", "fusionar estas imágenes"};
    const PerLanguage freeState = {"Etat du MEMO : Libéré", " State of the MEMO: Free", " Stato del Memo: Liberato",
                                   " Staat der MITTEILUNG: Frei ", " Estado del MEMORÁNDUM: Gratuitamente "};
    for (const Language language : translations::Languages) {
        SCOPED_TRACE(language);
        // runLanguage switches the interface through its language command, and every check in the
        // loop follows that switch.
        runLanguage(form, language);
        ScriptedBoxes boxes;
        // The first No answers the delete question and the second the merge question, in the order
        // of the two clicks. Both answers keep the memos as they are.
        boxes.answer(IDNO).answer(IDNO);
        form->CheckListBox6->setCurrentRow(2);
        form->SpeedButton216_sup->Click();
        form->SpeedButton167_fusionner->Click();
        ASSERT_EQ(boxes.count(), 2u);
        EXPECT_TRUE(boxes.boxes()[0].text.contains(QString::fromUtf8(deleteQuestion[translations::LanguageIndex(language)])));
        EXPECT_TRUE(boxes.boxes()[1].text.contains(QString::fromUtf8(mergeQuestion[translations::LanguageIndex(language)])));
        // No escape is left broken in a line break.
        for (const auto& box : boxes.boxes())
            EXPECT_FALSE(box.text.contains(QStringLiteral("  n"))) << box.text.toStdString();

        form->CheckListBox6->setCurrentRow(1);
        // Row 1's memo is not locked, so after the click its state label gives the free state in
        // the current language.
        form->CheckListBox6Click();
        EXPECT_EQ(form->sLabel9->text(), QString::fromUtf8(freeState[translations::LanguageIndex(language)]));
    }
    // Four rows remain, the three memos and the row before them, which shows that no No answer in
    // any language removed or merged a memo.
    EXPECT_EQ(items(), 4);
}

// The trash's delete question, whose Spanish text held a broken line break.
TEST_F(MemoTest, TheTrashDeleteQuestionBreaksItsLineInEveryLanguage)
{
    Memos.MemoProjectName = QStringLiteral("robe2024");
    // The project folder must exist before EnterTrashFolder can give a non-empty trash path to
    // write into.
    QDir().mkpath(form->ProjectParentFolder() + QStringLiteral("/robe2024"));
    const QString old = form->EnterTrashFolder();
    ASSERT_FALSE(old.isEmpty());
    QImage removed(8, 8, QImage::Format_RGB32);
    removed.fill(Qt::white);
    // One JPEG written into the trash folder makes the trash list on TabSheet5 show exactly one
    // entry when that tab is made current.
    ASSERT_TRUE(platform::saveJpeg(removed, old + QStringLiteral("/sauvegarde_MEMO_1.JPG"), 100, nullptr));
    form->PageControl4->setCurrentWidget(form->TabSheet5);
    ASSERT_EQ(form->sListBox4->count(), 1);
    // Each start includes its line break, so startsWith also checks where the break falls in each
    // language.
    const PerLanguage starts = {"Etes vous sûre de vouloir supprimer ce MEMO définitivement\nde la poubelle",
                                "Are you sure you want to delete this MEMO permanently \n of the trash",
                                "Sei sicuro di voler eliminare questo MEMO in modo permanente \n della spazzatura",
                                "Sind Sie sicher, dass Sie dieses MEMO dauerhaft löschen möchten \nvon dem Müll",
                                "Seguro que quieres borrar este MEMO permanentemente \n de la basura"};
    for (const Language language : translations::Languages) {
        setInterfaceLanguage(language);
        ScriptedBoxes boxes;
        // No keeps the file in the trash, so each pass of the loop finds the same single entry at
        // row 0.
        boxes.answer(IDNO);
        form->sListBox4->setCurrentRow(0);
        form->SpeedButton106Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(starts[translations::LanguageIndex(language)]))) << language;
    }
}

} // namespace
