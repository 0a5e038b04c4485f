// The shell speaks the interface language: the start's collection question,
// the boxes of the records it could not read or write, the box of a data
// root it cannot make, the greeting of the status bar and the shortcut
// card, in each of the five languages, each in its own words.

#include "shell/main_window_fixture.h"
#include "translations/language_test_support.h"

#include "shell/data_root.h"
#include "shell/state_records.h"
#include "support/scripted_boxes.h"
#include "translations/language_tables.h"

#include <QLabel>
#include <QSet>

#include <cerrno>

using namespace langtest;
using qztest::MainWindowTest;
using translations::Message;

using ShellTexts = MainWindowTest;
using translations::Language;

TEST_F(ShellTexts, BoxesAndTheStatusBarSpeakTheInterfaceLanguage)
{
    TForm1* form = build();
    const char* const greetings[] = {"Bonjour ", "Hello ", "Buongiorno ", "Guten Tag ", "Dígame "};
    QSet<QString> shown;
    for (const Language language : {French, English, Italian, German, Spanish}) {
        runLanguage(form, language);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDNO).answer(IDOK).answer(IDOK);
        form->AskForCollection();
        const platform::FileFailure unread = platform::FileFailure::of(
            platform::FailureKind::FileTooLarge, platform::FileAction::Read, QStringLiteral("/home/anne/stat7.fig"), 1000, 920);
        TellUnreadFiles({unread});
        {
            RecordWriteBatch close;
            ReportRecordWriteFailure(platform::FileFailure::system(EACCES, platform::FileAction::Write,
                                                                   QStringLiteral("/nowhere/para_windows_2.bin")));
        }
        ASSERT_EQ(boxes.count(), 3u) << language;
        EXPECT_EQ(boxes.boxes()[0].text, Message("shell.no_collection_question", language));
        EXPECT_EQ(boxes.boxes()[0].title, Message("shell.no_collection_question.title", language));
        EXPECT_EQ(boxes.boxes()[1].text,
                  Message("shell.files_not_read", language)
                      .arg(Message("files.cannot_read", language)
                               .arg("stat7.fig", Message("files.reason.too_large", language).arg("1000", "920"))));
        EXPECT_EQ(boxes.boxes()[1].title, Message("shell.files_not_read.title", language));
        EXPECT_EQ(boxes.boxes()[2].text, Message("shell.settings_not_saved", language)
                                             .arg("para_windows_2.bin: " + Message("files.reason.denied", language)));
        for (const auto& box : boxes.boxes())
            shown << box.text;

        const DataRootMessage dataRoot = DataRootFailureMessage(language, {}, {});
        EXPECT_TRUE(dataRoot.text.contains(Message("shell.data_root_failed.no_home", language)));
        EXPECT_EQ(dataRoot.title, Message("shell.data_root_failed.title", language));
        shown << dataRoot.text;

        form->UpdateStatusGreetingAndTime();
        EXPECT_TRUE(form->StatusPanel(0)->text().startsWith(QString::fromUtf8(greetings[translations::LanguageIndex(language)])));

        form->L1Click();
        const auto* heading = form->sPanel60->findChild<QLabel*>(QStringLiteral("ShortcutCardHeading"));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), Message("shell.shortcuts.heading", language));
        shown << heading->text();
    }
    // Five texts in five languages, none shown in two of them.
    EXPECT_EQ(shown.size(), 5 * 5);
}
