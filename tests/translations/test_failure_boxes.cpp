// The boxes that tell a file failure say it wholly in the interface
// language: the lead of the box, the file and the reason, in each of the
// five languages.

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/printing.h"
#include "platform/safe_write.h"
#include "platform/tfilelistbox.h"
#include "shell/state_records.h"
#include "support/scripted_dialogs.h"
#include "translations/failure_texts.h"
#include "translations/flipreel_texts.h"
#include "translations/language_tables.h"
#include "windows/workbook_browser.h"
#include "shell/main_window_fixture.h"

#include <QAction>
#include <QDir>
#include <QPrinter>

#include <cerrno>
#include <functional>

namespace {

using platform::FailureKind;
using platform::FileAction;
using platform::FileFailure;
using translations::Language;

class FailureBoxes : public qztest::MainWindowTest {};

// What a box must say: the failure in the language (framed or its reason
// alone); never its English words in another language.
struct Expected {
    // The failure the box must report, compared through its translated texts rather than field by
    // field.
    FileFailure failure;
    // True when the box must hold the whole framed failure text, false when only the reason is
    // expected.
    bool framed;
};

::testing::AssertionResult saysInTheLanguage(const QString& text, const Expected& expected, Language language)
{
    // The expected wording in a given language: FailureIn for framed boxes, FailureReasonIn
    // otherwise.
    const auto words = [&](Language l) {
        return expected.framed ? translations::FailureIn(expected.failure, l)
                               : translations::FailureReasonIn(expected.failure, l);
    };
    if (!text.contains(words(language)))
        return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" does not say \""
                                             << words(language).toStdString() << '"';
    // Outside English the box must not contain the English reason; in English this check is
    // skipped, since it would repeat the one above.
    if (language != Language::English && text.contains(translations::FailureReasonIn(expected.failure, Language::English)))
        return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" speaks English";
    return ::testing::AssertionSuccess();
}

TEST_F(FailureBoxes, EachFailureBoxSaysItsReasonInTheInterfaceLanguage)
{
    TForm1* form = build();
    const QString folder = home_.file(QStringLiteral("failures"));
    // A folder named prog.inf makes reading the record hit something that is not a regular file.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/prog.inf")));   // a folder where a record goes
    const QString broken = folder + QStringLiteral("/broken.bmp");
    // Starts with BM but holds no bitmap, so loading it as a picture fails as damaged.
    ASSERT_TRUE(qztest::writeFile(broken, "BM not a picture"));
    const QString notAFolder = folder + QStringLiteral("/plain");
    // A plain file used as a folder, so writing the PDF below it fails with ENOTDIR.
    ASSERT_TRUE(qztest::writeFile(notAFolder, "a file"));
    // Never created, so opening it fails with NoSuchFile; its name holds quotes and accented
    // letters.
    const QString missing = folder + QStringLiteral("/robe \"été\".jpg");
    // The hook reports no printer; it is cleared after the loop.
    platform::setPrinterPresenceHook([] { return false; });

    struct Box {
        const char* what;
        Expected expected;
        // Makes the box appear; the boxes and dialogs are scripted.
        std::function<void(qztest::ScriptedDialogs&, Language)> show;
    };
    const Box boxes[] = {
        {"an unreadable record", {FileFailure::of(FailureKind::NotRegularFile, FileAction::Read, "prog.inf"), true},
         [&](qztest::ScriptedDialogs&, Language) {
             platform::setCurrentFolder(folder);
             ReadProgInf();
         }},
        {"a PDF that cannot be written",
         {FileFailure::system(ENOTDIR, FileAction::Write, notAFolder + "/robe.pdf"), false},
         [&](qztest::ScriptedDialogs& dialogs, Language) {
             // The scripted file dialog answers with a path under the plain file.
             dialogs.file(notAFolder + QStringLiteral("/robe.pdf"));
             form->Impression1Click();
         }},
        {"a layer that cannot be read", {FileFailure::of(FailureKind::DamagedPicture, FileAction::Read, broken), false},
         [&](qztest::ScriptedDialogs& dialogs, Language) {
             dialogs.file(broken);
             form->sSpeedButton98Click();
         }},
        {"a missing project", {FileFailure::of(FailureKind::NoSuchFile, FileAction::Open, missing), true},
         [&](qztest::ScriptedDialogs& dialogs, Language) {
             dialogs.file(missing);
             form->OpenProject();
         }},
        {"an unreadable picture of the workbook",
         {FileFailure::of(FailureKind::DamagedPicture, FileAction::Read, broken), true},
         [&](qztest::ScriptedDialogs&, Language language) {
             // The browser is built in the language of this pass, given explicitly.
             TafficheForm browser(home_.file(QString()), language);
             browser.DirectoryListBox1->setDirectory(folder);
             // Selecting the picture previews it.
             for (int i = 0; i < browser.FileListBox1->Count(); ++i)
                 if (browser.FileListBox1->Item(i) == QStringLiteral("broken.bmp"))
                     browser.FileListBox1->setItemIndex(i);
         }},
    };
    // Every box is shown once per language, each pass with fresh scripted dialogs and boxes, so
    // answers never carry over between passes.
    for (const Box& box : boxes) {
        for (const Language language : translations::Languages) {
            SCOPED_TRACE(std::string(box.what) + ", " + translations::FlipreelLanguageCode(language));
            setInterfaceLanguage(language);
            qztest::ScriptedDialogs dialogs;
            qztest::ScriptedBoxes shown;
            // The one error box is answered OK; a second box would find no answer and fail the
            // test, and a box that never appears leaves the answer unused, which fails it too.
            shown.answer(IDOK);
            box.show(dialogs, language);
            // ASSERT stops the test here, so last() below is never called on an empty record.
            ASSERT_EQ(shown.count(), 1u);
            EXPECT_TRUE(saysInTheLanguage(shown.last().text, box.expected, language));
        }
    }
    platform::setPrinterPresenceHook({});
}

} // namespace
