// The window library's own texts follow the interface language: the
// buttons of a real message box (not the scripted one) and of the file,
// colour and font dialogs, after a language command and at the next start.
#include "shell/main_window_fixture.h"
#include "translations/language_test_support.h"

#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "shell/state_records.h"
#include "translations/qt_translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <functional>

using qztest::MainWindowTest;
using namespace qztest;
using namespace langtest;
using translations::Language;

namespace {

// The texts of the buttons of the modal window that `open` shows, read
// while it is on screen (mnemonics dropped, sorted); the window is then
// closed without a choice.
QStringList buttonsOfModal(const std::function<void()>& open)
{
    QStringList texts;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return;
        seen = true;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && !button->text().isEmpty())
                texts << button->text().remove(QLatin1Char('&'));
        dialog->reject();
    });
    open();
    EXPECT_TRUE(seen) << "no dialog was shown";
    texts.sort();
    return texts;
}

QStringList messageBoxButtons()
{
    return buttonsOfModal([] {
        EXPECT_EQ(platform::messageBox(QStringLiteral("Texte"), QStringLiteral("Titre"), MB_YESNOCANCEL | MB_ICONQUESTION),
                  IDCANCEL);
    });
}

QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

class LibraryLanguage : public MainWindowTest {
protected:
    void TearDown() override { translations::ApplyLibraryTranslations(English); }
    qztest::ScreenDialogs screen_;
};

} // namespace

TEST_F(LibraryLanguage, MessageBoxButtonsSpeakTheInterfaceLanguage)
{
    TForm1* form = build();
    ASSERT_EQ(Shell.LanguageId, French);   // the first start
    EXPECT_EQ(messageBoxButtons(), sorted({"Oui", "Non", "Annuler"}));

    struct Case {
        Language language;
        QStringList buttons;
    };
    const Case cases[] = {
        {English, {"Yes", "No", "Cancel"}},    {Italian, {"Sì", "No", "Annulla"}},
        {German, {"Ja", "Nein", "Abbrechen"}}, {Spanish, {"Sí", "No", "Cancelar"}},
        {French, {"Oui", "Non", "Annuler"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        runLanguage(form, c.language);
        EXPECT_EQ(messageBoxButtons(), sorted(c.buttons));
    }
}

TEST_F(LibraryLanguage, SavedLanguageReachesTheBoxesAtTheNextStart)
{
    runLanguage(build(), German);
    translations::ApplyLibraryTranslations(English);   // as a new process starts
    build();
    ASSERT_EQ(Shell.LanguageId, German);
    EXPECT_EQ(messageBoxButtons(), sorted({"Ja", "Nein", "Abbrechen"}));

    // A saved language the program does not know is read as French: the
    // collection question comes in French and the boxes speak French.
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    SettingsRecord unknown = Shell.Settings;
    unknown.LanguageId = 7;   // a number that names no language
    ASSERT_TRUE(WriteRecordFile(SettingsFilePath(), &unknown, sizeof unknown));
    translations::ApplyLibraryTranslations(English);
    {
        qztest::ScriptedBoxes question;
        question.answer(IDNO);
        buildWith(question);
        ASSERT_EQ(question.count(), 1u);
        EXPECT_TRUE(question.last().text.startsWith(QStringLiteral("Aucune collection")));
    }
    ASSERT_EQ(Shell.LanguageId, French);
    EXPECT_EQ(messageBoxButtons(), sorted({"Oui", "Non", "Annuler"}));
}

TEST_F(LibraryLanguage, FileColourAndFontDialogsSpeakTheInterfaceLanguage)
{
    TForm1* form = build();
    const std::function<void()> dialogs[] = {
        [] {
            platform::FileDialog open(platform::FileDialog::Mode::Open);
            open.filter = QStringLiteral("Images (*.jpg)|*.jpg");
            EXPECT_FALSE(open.execute());
        },
        [] {
            platform::ColorDialog colour;
            EXPECT_FALSE(colour.execute());
        },
        [] {
            platform::FontDialog font;
            EXPECT_FALSE(font.execute());
        },
    };
    for (const auto& [language, cancel] : {std::pair{French, "Annuler"}, std::pair{English, "Cancel"}}) {
        runLanguage(form, language);
        for (const auto& open : dialogs)
            EXPECT_TRUE(buttonsOfModal(open).contains(QString::fromUtf8(cancel))) << cancel;
    }
}

// Applying the language whose catalogue is installed keeps that catalogue
// without telling the windows of a change; another language replaces it.
TEST_F(LibraryLanguage, InstalledLanguageAppliedAgainStaysWithoutALanguageChange)
{
    QWidget window;
    WidgetEventCounter changes(&window, QEvent::LanguageChange);
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };

    ASSERT_TRUE(translations::ApplyLibraryTranslations(French));
    QCoreApplication::processEvents();
    ASSERT_EQ(cancel(), QStringLiteral("Annuler"));
    changes.reset();

    ASSERT_TRUE(translations::ApplyLibraryTranslations(French));
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(cancel(), QStringLiteral("Annuler"));

    ASSERT_TRUE(translations::ApplyLibraryTranslations(Italian));
    QCoreApplication::processEvents();
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(cancel(), QStringLiteral("Annulla"));
}
