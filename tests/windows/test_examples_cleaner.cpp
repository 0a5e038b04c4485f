// The examples cleaner on a temporary data root: only the listed names go,
// the folder of earlier versions is emptied and made again, the questions
// and reports, and a removal that fails is reported as a failure.

#include "windows/examples_cleaner.h"

#include "outside/web_view.h"
#include "platform/dialogs.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "support/scripted_boxes.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"
#include "translations/language_tables.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

using translations::Language;

namespace {

// Each test gets its own temporary home and works under its Documents/Couturaline folder. TearDown
// undoes only what protect() recorded, so whatever a test made unremovable becomes removable again
// before the next test.
class ExamplesCleaner : public ::testing::Test {
protected:
    QString root() const { return home.file("Documents/Couturaline"); }
    QString at(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
    // Writes a one-byte file, creating folders as needed. A failing ASSERT_TRUE here returns only
    // from put(), not from the calling test, so the test carries on after a failed write.
    void put(const QString& relative) { ASSERT_TRUE(qztest::writeFile(at(relative), "x")); }
    bool exists(const QString& relative) const { return QFileInfo::exists(at(relative)); }

    // Makes `relative` impossible to remove: a write-protected folder for an
    // ordinary user, the immutable attribute for the superuser. False when
    // neither can be done here.
    bool protect(const QString& relative)
    {
        const QString path = at(relative);
        // Removing an entry needs write access to its folder, so a non-root user is blocked by
        // read-and-execute only on the parent folder. The superuser ignores those bits, so the
        // file is made immutable instead.
        if (geteuid() != 0) {
            // Recorded before the change so TearDown can give write access back, even if a later
            // assertion fails.
            protectedFolder_ = QFileInfo(path).path();
            return QFile::setPermissions(protectedFolder_, QFile::ReadOwner | QFile::ExeOwner);
        }
        // Any non-zero status counts as "cannot protect", including chattr failing to start.
        // QProcess::execute returns a negative value then. The caller skips the test in that case.
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) != 0)
            return false;
        // Set only after chattr succeeded, so TearDown never runs chattr -i on a path that was not
        // made immutable.
        immutable_ = path;
        return true;
    }

    void TearDown() override
    {
        // Each undo runs only if its matching protection was applied; both fields stay empty when
        // protect() was never called.
        if (!immutable_.isEmpty())
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), immutable_});
        if (!protectedFolder_.isEmpty())
            QFile::setPermissions(protectedFolder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    qztest::TempHome home;
    QString immutable_;
    QString protectedFolder_;
};

// The translated success message. Tests compare the last box with it to tell a full success from a
// failure report.
QString reportText(Language language)
{
    return translations::Message("windows.examples.removed", language);
}

} // namespace

// Expected folder and name counts per kind. Only Accessories spans several folders (7), holding 20
// names between them; every other kind has one folder.
TEST_F(ExamplesCleaner, ListsOfEachKind)
{
    const struct {
        ExampleKind kind;
        int folders;
        int names;
    } cases[] = {
        {ExampleKind::Fabrics, 1, 67},    {ExampleKind::Canvases, 1, 72},  {ExampleKind::Motifs, 1, 41},
        {ExampleKind::Accessories, 7, 20}, {ExampleKind::Mannequins, 1, 11}, {ExampleKind::Garments, 1, 27},
    };
    for (const auto& c : cases) {
        const QList<ExampleFolder> folders = ExampleFoldersOf(c.kind);
        int names = 0;
        // Names are summed over all folders of the kind, so the check holds however the names are
        // spread over them.
        for (const ExampleFolder& folder : folders)
            names += int(folder.names.size());
        EXPECT_EQ(folders.size(), c.folders);
        EXPECT_EQ(names, c.names);
    }
    // QList::value returns a default-constructed folder when index 2 is out of range, so a shorter
    // list fails this comparison instead of crashing.
    EXPECT_EQ(ExampleFoldersOf(ExampleKind::Accessories).value(2).folder, QStringLiteral("accessoires/Chaussures"));
}

// Besides the 64 fabric names, files outside the lists and files of a kind not chosen are planted
// to show they survive.
TEST_F(ExamplesCleaner, RemovesOnlyTheListedNames)
{
    for (int n = 1; n <= 64; ++n)
        put(QStringLiteral("Tissu/tissu%1.BMP").arg(n));
    put(QStringLiteral("Tissu/ma_robe.BMP"));
    // mofif1, tissage05 and tissage5 are removed while motif1 stays in the same folder. Removal is
    // by exact listed name for that folder, not by pattern or by a name listed for another kind.
    for (const char* name : {"mofif1.BMP", "tissage05.BMP", "tissage5.BMP", "motif1.BMP"})
        put(QStringLiteral("canvas/") + QLatin1String(name));
    put(QStringLiteral("accessoires/Sacs/sac1_203.BMP"));
    put(QStringLiteral("accessoires/Sacs/sac2_203.BMP"));
    put(QStringLiteral("Motifs/motif1.BMP"));   // a kind not chosen

    // Mannequins has no folder under the root at all; a missing folder must still give an ok()
    // report.
    for (ExampleKind kind : {ExampleKind::Fabrics, ExampleKind::Canvases, ExampleKind::Accessories,
                             ExampleKind::Mannequins}) {   // no Mannequins folder at all
        const RemovalReport removal = RemoveExamples(root(), kind);
        EXPECT_TRUE(removal.ok());
    }
    for (int n = 1; n <= 64; ++n)
        EXPECT_EQ(exists(QStringLiteral("Tissu/tissu%1.BMP").arg(n)), n >= 48 && n <= 50) << n;
    EXPECT_TRUE(exists(QStringLiteral("Tissu/ma_robe.BMP")));
    EXPECT_FALSE(exists(QStringLiteral("canvas/mofif1.BMP")));
    EXPECT_FALSE(exists(QStringLiteral("canvas/tissage05.BMP")));
    EXPECT_FALSE(exists(QStringLiteral("canvas/tissage5.BMP")));
    EXPECT_TRUE(exists(QStringLiteral("canvas/motif1.BMP")));   // a motif's name, in the canvas folder
    EXPECT_FALSE(exists(QStringLiteral("accessoires/Sacs/sac1_203.BMP")));
    EXPECT_TRUE(exists(QStringLiteral("accessoires/Sacs/sac2_203.BMP")));
    EXPECT_TRUE(exists(QStringLiteral("Motifs/motif1.BMP")));
}

TEST_F(ExamplesCleaner, NeverLeavesTheDataRootThroughALink)
{
    // A Tissu folder that is a link to a folder outside the data root.
    const QString outside = home.file("elsewhere");
    // The file outside the data root is the one that must survive both removals below.
    ASSERT_TRUE(qztest::writeFile(outside + QStringLiteral("/tissu1.BMP"), "x"));
    ASSERT_TRUE(QDir().mkpath(root()));
    ASSERT_TRUE(QFile::link(outside, at(QStringLiteral("Tissu"))));
    EXPECT_TRUE(RemoveExamples(root(), ExampleKind::Fabrics).ok());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/tissu1.BMP")));

    // old holding a link to a folder outside: the link goes, not what it
    // points to.
    put(QStringLiteral("Images/old/robe.bmp"));
    // A link to the same outside folder, placed inside Images/old next to an ordinary file.
    ASSERT_TRUE(QFile::link(outside, at(QStringLiteral("Images/old/lien"))));
    EXPECT_TRUE(EmptyEarlierVersions(root()).ok());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/tissu1.BMP")));
    // QDir::System widens the listing to system entries, so a leftover link of that kind would
    // also make the folder count as non-empty.
    EXPECT_TRUE(QDir(at(QStringLiteral("Images/old"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System));
}

// The first half has old holding a file and a nested folder. The second half has no old folder at
// all. Both must end with an empty, existing Images/old.
TEST_F(ExamplesCleaner, EmptiesTheFolderOfEarlierVersionsAlsoWhenMissing)
{
    put(QStringLiteral("Images/old/robe.bmp"));
    put(QStringLiteral("Images/old/2023/jupe.jpg"));
    put(QStringLiteral("Images/robe.jpg"));
    EXPECT_TRUE(EmptyEarlierVersions(root()).ok());
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("Images/old"))).isDir());
    // Hidden is included so a leftover dot-file would also fail the check. Images/robe.jpg, one
    // level up, must be untouched.
    EXPECT_TRUE(QDir(at(QStringLiteral("Images/old"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(exists(QStringLiteral("Images/robe.jpg")));

    // After old is removed entirely, EmptyEarlierVersions must still report ok() and create the
    // folder again.
    ASSERT_TRUE(QDir(at(QStringLiteral("Images/old"))).removeRecursively());
    EXPECT_TRUE(EmptyEarlierVersions(root()).ok());
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("Images/old"))).isDir());
}

// The delete button follows the check boxes through the 500 ms timer, not at once. qWaitFor runs
// the event loop for up to 1000 ms, which is two timer periods, for each change to show.
TEST_F(ExamplesCleaner, TimerEnablesTheDeleteButton)
{
    TForm11 cleaner(root(), Language::French);
    EXPECT_FALSE(cleaner.SpeedButton1->isEnabled());
    EXPECT_EQ(cleaner.Timer1->interval(), 500);
    EXPECT_FALSE(cleaner.CheckBox2->isEnabled());
    EXPECT_FALSE(cleaner.CheckBox9->isEnabled());
    cleaner.CheckBox8->setChecked(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cleaner.SpeedButton1->isEnabled(); }, 1000));
    cleaner.CheckBox8->setChecked(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cleaner.SpeedButton1->isEnabled(); }, 1000));
}

// Scripted answers are used in order: No to deleting the examples, Yes to deleting the earlier
// versions, OK to the report. Three boxes show that a No to the first question does not skip the
// second.
TEST_F(ExamplesCleaner, NoToTheFirstQuestionStillAsksTheSecond)
{
    put(QStringLiteral("Tissu/tissu1.BMP"));
    put(QStringLiteral("Images/old/robe.bmp"));
    TForm11 cleaner(root(), Language::Italian);
    cleaner.CheckBox7->setChecked(true);
    cleaner.CheckBox8->setChecked(true);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDNO).answer(IDYES).answer(IDOK);
    cleaner.SpeedButton1Click();
    ASSERT_EQ(boxes.count(), 3u);
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("Siete sicure di volere sopprimere gli esempi selezionati ?"));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral(" Messaggio di Couturaline "));
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("Siete voi sicura di volere sopprimere tutti i versioni \n "
                                                    "anteriori dei vestiti creato (schedario BAK)"));
    EXPECT_EQ(boxes.boxes()[2].text, reportText(Language::Italian));
    EXPECT_EQ(boxes.boxes()[2].title, QStringLiteral("Informazione"));
    // Kept because of the No to the first question. Images/old/robe.bmp goes because of the Yes to
    // the second.
    EXPECT_TRUE(exists(QStringLiteral("Tissu/tissu1.BMP")));
    EXPECT_FALSE(exists(QStringLiteral("Images/old/robe.bmp")));
    // The boxes keep their state and the window stays.
    EXPECT_TRUE(cleaner.CheckBox7->isChecked());
}

// Files are planted again on each pass because the previous pass removed them. Two kinds are
// checked, yet only one question and one report are expected.
TEST_F(ExamplesCleaner, SeveralKindsOneQuestionOneReportInEveryLanguage)
{
    for (const Language language : translations::Languages) {
        put(QStringLiteral("Tissu/tissu2.BMP"));
        put(QStringLiteral("Images/presentation3.BMP"));
        put(QStringLiteral("Images/ma_robe.BMP"));
        TForm11 cleaner(root(), language);
        cleaner.CheckBox7->setChecked(true);
        cleaner.CheckBox1->setChecked(true);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDYES).answer(IDOK);
        cleaner.SpeedButton1Click();
        ASSERT_EQ(boxes.count(), 2u);
        // Each language is asked in its own words.
        const char* const questions[] = {"Etes vous sûre de vouloir supprimer les exemples sélectionnés ?",
                                         "Are you sure to want to suppress the selected examples ?",
                                         "Siete sicure di volere sopprimere gli esempi selezionati ?",
                                         "Möchten Sie die ausgewählten Beispiele wirklich löschen?",
                                         "¿Está seguro de que desea eliminar los ejemplos seleccionados?"};
        // The array must follow the order of translations::LanguageIndex, since the question is
        // picked by that index.
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(questions[translations::LanguageIndex(language)]));
        EXPECT_EQ(boxes.boxes()[1].text, reportText(language));
        EXPECT_FALSE(exists(QStringLiteral("Tissu/tissu2.BMP")));
        EXPECT_FALSE(exists(QStringLiteral("Images/presentation3.BMP")));
        // A name on no list survives in the same folder as a removed one.
        EXPECT_TRUE(exists(QStringLiteral("Images/ma_robe.BMP")));
    }
}

// Each block has its own ScriptedBoxes, so counts restart. A No to the first question shows the
// mannequin warning as a second box and leaves the box unchecked. A Yes checks it with a single
// box. Unchecking also asks once.
TEST_F(ExamplesCleaner, MannequinWarningTwiceOnNo)
{
    TForm11 cleaner(root(), Language::French);
    {
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDNO).answer(IDYES);
        cleaner.CheckBox4->setChecked(true);
        EXPECT_EQ(boxes.count(), 2u);
        EXPECT_FALSE(cleaner.CheckBox4->isChecked());
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Si vous supprimez les mannequins")));
    }
    {
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDYES);
        cleaner.CheckBox4->setChecked(true);
        EXPECT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(cleaner.CheckBox4->isChecked());
    }
    {
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDYES);
        cleaner.CheckBox4->setChecked(false);
        EXPECT_EQ(boxes.count(), 1u);
    }
}

// tissu2 is planted next to the protected tissu1. The test is skipped where neither protection can
// be applied.
TEST_F(ExamplesCleaner, AFileThatCannotBeRemovedIsReported)
{
    put(QStringLiteral("Tissu/tissu1.BMP"));
    put(QStringLiteral("Tissu/tissu2.BMP"));
    if (!protect(QStringLiteral("Tissu/tissu1.BMP")))
        GTEST_SKIP() << "no way to protect a file here";
    TForm11 cleaner(root(), Language::English);
    cleaner.CheckBox7->setChecked(true);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDYES).answer(IDOK);
    cleaner.SpeedButton1Click();
    ASSERT_EQ(boxes.count(), 2u);
    // A failure gives a different text from the success report. It starts with the failure
    // sentence and names the path relative to the data root.
    EXPECT_NE(boxes.last().text, reportText(Language::English));
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("The suppression could not be done for:")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Tissu/tissu1.BMP")));
    EXPECT_TRUE(exists(QStringLiteral("Tissu/tissu1.BMP")));

    // Called directly on the same protected tree, the removal itself reports the failure through
    // ok().
    const RemovalReport removal = RemoveExamples(root(), ExampleKind::Fabrics);
    EXPECT_FALSE(removal.ok());
}

// The failure lists the path relative to the data root, and the old folder stays in place as a
// folder.
TEST_F(ExamplesCleaner, AnEarlierVersionThatCannotBeRemovedIsReported)
{
    put(QStringLiteral("Images/old/robe.bmp"));
    if (!protect(QStringLiteral("Images/old/robe.bmp")))
        GTEST_SKIP() << "no way to protect a file here";
    const RemovalReport removal = EmptyEarlierVersions(root());
    EXPECT_FALSE(removal.ok());
    EXPECT_TRUE(removal.failed.contains(QStringLiteral("Images/old/robe.bmp")));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("Images/old"))).isDir());
}

// The navigation recorder captures the help address instead of opening it. The modal help window
// is scripted to return 0 at once.
TEST_F(ExamplesCleaner, HelpButtonOpensTheHelpIndex)
{
    QStringList recorded;
    const auto previous = outside::setNavigationRecorder([&](const QString& address) { recorded << address; });
    TForm11 cleaner(root(), Language::French);
    qztest::ScriptedDialogs dialogs;
    dialogs.modal(0);
    Shell.HelpTopicId = 1;
    cleaner.SpeedButton1370->Click();
    // Restored before any ASSERT, so an early return cannot leave the recorder pointing at the
    // local `recorded` list after it is gone.
    outside::setNavigationRecorder(previous);
    // Clicking the help button moves the shared help topic from 1 to 2 and opens TForm12 modally,
    // once.
    EXPECT_EQ(Shell.HelpTopicId, 2);
    ASSERT_EQ(dialogs.modals().size(), 1u);
    EXPECT_EQ(dialogs.modals()[0].className, QStringLiteral("TForm12"));
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_TRUE(recorded[0].endsWith(QStringLiteral("/aide/index.html")));
    // Shell is global; it is reset so the help topic set here does not reach later tests.
    Shell = ShellState{};
}
