// Companion program launchers: the programs started (fake companions that
// record their folder and arguments), the launch-table slot rule, the save
// question, closing after the start or after asking, and the sending of a
// project to a correspondent.

#include "shell/main_window_fixture.h"
#include "support/scripted_dialogs.h"

#include "platform/application.h"
#include "platform/key_tracker.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/state_records.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>
#include <QLineEdit>
#include <QThread>

using qztest::MainWindowTest;
using qztest::ScriptedBoxes;
using translations::Language;

namespace {

class Launchers : public MainWindowTest {
protected:
    // A fake companion program in the installation folder (the home): it
    // writes its working folder, then each argument on a line of its own,
    // into records/<name>, and ends.
    void writeCompanion(const QString& name)
    {
        const QByteArray record = QFile::encodeName(recordPath(name));
        const QByteArray script = "#!/bin/sh\n"
                                  "exec >/dev/null 2>&1\n"
                                  "pwd > '" + record + ".tmp'\n"
                                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + record + ".tmp'\n"
                                  "mv '" + record + ".tmp' '" + record + "'\n";
        const QString path = home_.file(name);
        ASSERT_TRUE(qztest::writeFile(path, script));
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    }

    QString recordPath(const QString& name) const { return home_.file(QStringLiteral("records/") + name); }

    // The record of a started companion: its folder first, then its
    // arguments. Empty when it did not start within ten seconds.
    QStringList waitForRecord(const QString& name) const
    {
        const QString record = recordPath(name);
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(record) && timer.elapsed() < 10000)
            QThread::msleep(20);
        const QStringList lines = QString::fromUtf8(qztest::readFile(record)).split(u'\n', Qt::SkipEmptyParts);
        QFile::remove(record);
        return lines;
    }

    // Builds the window with every default companion installed (so that
    // their menu entries are enabled).
    TForm1* buildInstalled()
    {
        EXPECT_TRUE(QDir().mkpath(home_.file(QStringLiteral("records"))));
        for (const char* name : {"lookbook", "fabricmaker", "canvasmaker", "scanview", "trimmaker"})
            writeCompanion(QString::fromLatin1(name));
        TForm1* form = build();
        form->show();
        return form;
    }

    // Writes the data root's launch table with the given slots.
    void writeLaunchTable(const QList<QPair<int, QByteArray>>& table)
    {
        QByteArray record(int(sizeof(ProgInfRecord)), '\0');
        for (const auto& [slot, text] : table)
            record.replace(slot * NameSlotSize, text.size(), text);
        ASSERT_TRUE(qztest::writeFile(dataFile(QStringLiteral("prog.inf")), record));
    }

    QString slotOfSavedTable(int slot) const
    {
        const QByteArray record = qztest::readFile(dataFile(QStringLiteral("prog.inf")));
        if (record.size() != int(sizeof(ProgInfRecord)))
            return QStringLiteral("<no record>");
        return QString::fromUtf8(record.mid(slot * NameSlotSize, NameSlotSize).constData());
    }

    QString dataRoot() const { return QDir(SlotText(Shell.DataRootPath)).canonicalPath(); }
    static QString canonical(const QString& folder) { return QDir(folder).canonicalPath(); }
};

} // namespace

TEST_F(Launchers, EveryEntryStartsItsDefaultProgramInTheDataRoot)
{
    TForm1* form = buildInstalled();
    struct Case {
        std::function<void()> trigger;
        const char* program;
        bool asks;   // the close question (answered No)
    };
    const Case cases[] = {
        {[form] { form->CrationdeTissu1->trigger(); }, "fabricmaker", false},
        {[form] { form->MenuItem302->trigger(); }, "fabricmaker", false},
        {[form] { form->CrationdeTissus1->trigger(); }, "fabricmaker", false},
        {[form] { form->sSpeedButton31->Click(); }, "fabricmaker", false},
        {[form] { form->Cationdecanvas1->trigger(); }, "canvasmaker", false},
        {[form] { form->MenuItem303->trigger(); }, "canvasmaker", false},
        {[form] { form->sSpeedButton53->Click(); }, "canvasmaker", false},
        {[form] { form->A2->trigger(); }, "scanview", true},
        {[form] { form->MenuItem309->trigger(); }, "scanview", true},
        {[form] { form->sSpeedButton29->Click(); }, "scanview", true},
        {[form] { form->sSpeedButton101->Click(); }, "scanview", true},
        {[form] { form->C1->trigger(); }, "trimmaker", true},
        {[form] { form->Creationofaccessories1->trigger(); }, "trimmaker", true},
        {[form] { form->Crationdaccessoires2->trigger(); }, "trimmaker", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        ScriptedBoxes boxes;
        if (c.asks)
            boxes.answer(IDNO);
        c.trigger();
        const QStringList record = waitForRecord(QString::fromLatin1(c.program));
        ASSERT_EQ(record.size(), 1);   // no arguments
        EXPECT_EQ(canonical(record[0]), dataRoot());
        EXPECT_EQ(SlotText(Shell.ProgInf.ProgramSlots[9]), QString::fromLatin1(c.program));
        EXPECT_EQ(canonical(platform::currentFolder()), dataRoot());
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(Launchers, ASlotOfFiveCharactersOrMoreReplacesTheDefaultProgram)
{
    TForm1* form = buildInstalled();
    writeCompanion(QStringLiteral("abcde"));
    writeCompanion(QStringLiteral("trimalt"));
    struct Case {
        int slot;
        QByteArray text;
        void (TForm1::*launcher)();
        bool asks;
        const char* started;
        QStringList arguments;
    };
    const Case cases[] = {
        {2, "abcd", &TForm1::CrationdeTissu1Click, false, "fabricmaker", {}},
        {2, "abcde", &TForm1::CrationdeTissu1Click, false, "abcde", {}},
        {3, "abcde --mode 'two words'", &TForm1::Cationdecanvas1Click, false, "abcde", {"--mode", "two words"}},
        {7, "", &TForm1::Accsauscanner1Click, true, "scanview", {}},
        {8, "", &TForm1::C1Click, true, "trimmaker", {}},
        {8, "trimalt", &TForm1::Creationofaccessories1Click, true, "trimalt", {}},
        {8, "trimalt", &TForm1::C1Click, true, "trimalt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        writeLaunchTable({{c.slot, c.text}});
        ScriptedBoxes boxes;
        if (c.asks)
            boxes.answer(IDNO);
        (form->*c.launcher)();
        const QStringList record = waitForRecord(QString::fromLatin1(c.started));
        ASSERT_FALSE(record.isEmpty());
        EXPECT_EQ(record.mid(1), c.arguments);
        const QString expected = c.text.size() >= 5 ? QString::fromUtf8(c.text) : QString::fromLatin1(c.started);
        EXPECT_EQ(SlotText(Shell.ProgInf.ProgramSlots[9]), expected);
    }
}

TEST_F(Launchers, AMissingCompanionIsReportedAndTheWindowStaysWithItsDrawing)
{
    // No companion program in the installation folder.
    TForm1* form = build();
    form->show();
    struct Case {
        std::function<void()> trigger;
        Language language;
        bool closeQuestion;   // answered Yes: the window would close after the start
        bool modified;        // the drawing gets the save question first (answered No)
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {[form] { form->sSpeedButton30->Click(); }, Language::French, false, true, "Programme introuvable : lookbook",
         "Message de Couturaline"},
        {[form] { form->SpeedButton190->Click(); }, Language::English, false, true, "Program not found: lookbook",
         "Message of Couturaline"},
        {[form] { form->ArchivageDsarc1Click(); }, Language::German, false, false, "Programm nicht gefunden: lookbook",
         "Mitteilung von Couturaline"},
        {[form] { form->C1Click(); }, Language::French, true, true, "Programme introuvable : trimmaker", "Message de Couturaline"},
        {[form] { form->Accsauscanner1Click(); }, Language::Italian, true, true, "Programma non trovato: scanview",
         "Messaggio di Couturaline"},
        {[form] { form->CrationdeTissu1Click(); }, Language::Spanish, false, true, "Programa no encontrado: fabricmaker",
         "Mensaje de Couturaline"},
        {[form] { form->Transmettreuncorrespondant1Click(); }, Language::English, false, false, "Program not found: lookbook",
         "Message of Couturaline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setInterfaceLanguage(c.language);
        form->Image1->Canvas().Pixels(10, 700) = TColor(0x123456);
        Canvas.DrawingEdited = c.modified;
        Projects.ProjectModified = false;
        // A named project gets the save question (an unnamed one would go
        // to the save-as dialog).
        Projects.ProjectFile = QStringLiteral("robe.jpg");
        ScriptedBoxes boxes;
        if (c.closeQuestion)
            boxes.answer(IDYES);
        if (c.modified)
            boxes.answer(IDNO);   // the save question
        boxes.answer(IDOK);       // the report
        c.trigger();
        ASSERT_EQ(boxes.count(), 1u + (c.closeQuestion ? 1u : 0u) + (c.modified ? 1u : 0u));
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(boxes.last().buttons, unsigned(MB_OK));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONWARNING));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->Image1->Canvas().Pixels(10, 700), TColor(0x123456));
        // No at the save question drops the change flags; the drawing itself
        // stays on the page.
        EXPECT_FALSE(Projects.ProjectModified);
        EXPECT_FALSE(Canvas.DrawingEdited);
        EXPECT_EQ(canonical(platform::currentFolder()), dataRoot());
    }
    // The launch table written at close holds the last command line tried
    // through it.
    ScriptedBoxes boxes;
    Projects.ProjectModified = false;
    Canvas.DrawingEdited = false;
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(slotOfSavedTable(9), QStringLiteral("fabricmaker"));
}

TEST_F(Launchers, ClosingAfterAStartAsksTheSaveQuestionOnce)
{
    TForm1* form = buildInstalled();
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        form->show();
        Canvas.DrawingEdited = true;
        Projects.ProjectFile = QStringLiteral("robe.jpg");
        ScriptedBoxes boxes;
        boxes.answer(answer);
        form->sSpeedButton30->Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("Voulez vous enregistrer la modification du projet ?"));
        EXPECT_EQ(waitForRecord(QStringLiteral("lookbook")).size(), 1);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(Launchers, CollectionManagerEntriesStartItAndClose)
{
    TForm1* form = buildInstalled();
    for (QAction* entry : {form->Gestiondescollections1, form->ExpeditionbyEmail1}) {
        form->show();
        ASSERT_TRUE(entry->isEnabled());
        entry->trigger();
        const QStringList record = waitForRecord(QStringLiteral("lookbook"));
        ASSERT_EQ(record.size(), 1);
        EXPECT_EQ(canonical(record[0]), dataRoot());
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(Launchers, AskFirstLaunchersCloseOnlyOnYesAndAskInTheInterfaceLanguage)
{
    TForm1* form = buildInstalled();
    struct Case {
        Language language;
        void (TForm1::*launcher)();
        const char* program;
        int answer;
        const char* title;
        const char* textStart;
    };
    const Case cases[] = {
        {Language::French, &TForm1::Accsauscanner1Click, "scanview", IDNO, "Message de Couturaline", "Pour économiser"},
        {Language::English, &TForm1::C1Click, "trimmaker", IDNO, " Message of Couturaline ", "To save the resources"},
        {Language::Spanish, &TForm1::C1Click, "trimmaker", IDNO, "Mensaje de Couturaline", "Para ahorrar"},
        {Language::Spanish, &TForm1::Creationofaccessories1Click, "trimmaker", IDNO, "Mensaje de Couturaline", "Para ahorrar"},
        // The dressing tool asks in English when the language is Spanish.
        {Language::Spanish, &TForm1::Accsauscanner1Click, "scanview", IDNO, " Message of Couturaline ", "To save the resources"},
        {Language::Italian, &TForm1::Accsauscanner1Click, "scanview", IDYES, "Messaggio di Couturaline", "Per risparmiare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        form->show();
        setInterfaceLanguage(c.language);
        ScriptedBoxes boxes;
        boxes.answer(c.answer);
        (form->*c.launcher)();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.title));
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.textStart)));
        EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
        EXPECT_EQ(waitForRecord(QString::fromLatin1(c.program)).size(), 1);
        EXPECT_EQ(form->isVisible(), c.answer == IDNO);
    }
}

TEST_F(Launchers, SaveQuestionComesBeforeTheLaunchAndItsCancelStartsNothing)
{
    TForm1* form = buildInstalled();
    Projects.ProjectFile = QStringLiteral("robe2024_201.jpg");
    SetSlot(Shell.ProgInf.ProgramSlots[9], "before");
    SetSlot(Shell.LaunchCommand, "before");
    {
        Canvas.DrawingEdited = true;   // folded into ProjectModified
        ScriptedBoxes boxes;
        boxes.answer(IDCANCEL);
        EXPECT_THROW(form->CrationdeTissu1Click(), platform::EAbort);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("Voulez vous enregistrer la modification du projet ?"));
        EXPECT_TRUE(Projects.ProjectModified);
    }
    {
        // The close question comes first; Cancel of the save question then
        // still starts nothing, and the window stays.
        ScriptedBoxes boxes;
        boxes.answer(IDYES).answer(IDCANCEL);
        EXPECT_THROW(form->C1Click(), platform::EAbort);
        ASSERT_EQ(boxes.count(), 2u);
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Message de Couturaline"));
        EXPECT_TRUE(form->isVisible());
    }
    {
        ScriptedBoxes boxes;
        boxes.answer(IDCANCEL);
        EXPECT_THROW(form->Transmettreuncorrespondant1Click(), platform::EAbort);
        EXPECT_EQ(Projects.ProjectFile, QStringLiteral("robe2024_201.jpg"));   // no path built
    }
    EXPECT_EQ(SlotText(Shell.ProgInf.ProgramSlots[9]), QStringLiteral("before"));
    EXPECT_EQ(SlotText(Shell.LaunchCommand), QStringLiteral("before"));
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        form->Cationdecanvas1Click();
        EXPECT_EQ(boxes.count(), 1u);
        EXPECT_EQ(waitForRecord(QStringLiteral("canvasmaker")).size(), 1);
    }
    for (const char* name : {"fabricmaker", "trimmaker", "lookbook"})
        EXPECT_FALSE(QFile::exists(recordPath(QString::fromLatin1(name)))) << name;
    Projects.ProjectModified = false;
    Canvas.DrawingEdited = false;
}

TEST_F(Launchers, SendingAProjectHandsItsPathToTheCollectionManager)
{
    TForm1* form = buildInstalled();
    const QString year = SlotText(Shell.DataRootPath) + QStringLiteral("/Images/") + Shell.WorkYear;
    for (const char* collection : {"Ete", "Hiver"})
        ASSERT_TRUE(QDir().mkpath(year + u'/' + QLatin1String(collection)));
    form->ComboBox5->clear();
    form->ComboBox5->addItems({QStringLiteral("(Aucune collection)"), QStringLiteral("Ete"), QStringLiteral("Hiver")});
    SetSlot(Shell.ProgInf.ProgramSlots[9], "unchanged");

    // The drawing's own file is handed over, where the save writes it: in
    // the working year's folder, in the selected collection's.
    struct Case {
        QString project;
        int collection;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("robe2024_201.jpg"), 0, year + QStringLiteral("/robe2024_201.jpg")},
        {QStringLiteral("robe2024_201.jpg"), 2, year + QStringLiteral("/Hiver/robe2024_201.jpg")},
        // No project: the folder it would be saved in.
        {QString(), 0, year + QStringLiteral("/")},
        {QString(), 2, year + QStringLiteral("/Hiver/")},
        // Blanks, quotes and backslashes reach the program as one argument.
        {QStringLiteral("robe d'été \"2\" a\\b.jpg"), 1, year + QStringLiteral("/Ete/robe d'été \"2\" a\\b.jpg")},
        // A path is used as it stands.
        {QStringLiteral("/elsewhere/jupe.jpg"), 2, QStringLiteral("/elsewhere/jupe.jpg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        Projects.ProjectFile = c.project;
        form->ComboBox5->setCurrentIndex(c.collection);
        form->Edit1->clear();
        form->MenuItem56->trigger();
        QStringList record = waitForRecord(QStringLiteral("lookbook"));
        ASSERT_EQ(record.size(), 2);
        EXPECT_EQ(canonical(record[0]), dataRoot());
        EXPECT_EQ(record[1], c.expected);
        // The project keeps its own file and name.
        EXPECT_EQ(Projects.ProjectFile, c.project);
        EXPECT_EQ(form->Edit1->text(), c.project.startsWith(u'/') ? QString() : form->ComboBox5->currentText());

        // A second send hands the same path.
        form->Transmettreuncorrespondant1->trigger();
        record = waitForRecord(QStringLiteral("lookbook"));
        ASSERT_EQ(record.size(), 2);
        EXPECT_EQ(record[1], c.expected);
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_EQ(SlotText(Shell.ProgInf.ProgramSlots[9]), QStringLiteral("unchanged"));
}

// After a send, the next save of a recalled project replaces its own file;
// the next save of a page without a name asks for one.
TEST_F(Launchers, TheSaveAfterASendWritesTheProjectsOwnFile)
{
    TForm1* form = buildInstalled();
    const QString year = SlotText(Shell.DataRootPath) + QStringLiteral("/Images/") + Shell.WorkYear;
    const QString drawing = year + QStringLiteral("/robedusoir.jpg");
    QImage white(827, 1170, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(drawing));
    const QByteArray before = qztest::readFile(drawing);
    form->ComboBox5->setCurrentIndex(0);
    const auto drawAndSave = [form] {
        form->Image1->Canvas().Brush.SetColor(clRed);
        form->Image1->Canvas().FillRect(Rect(10, 10, 200, 200));
        Projects.ProjectModified = true;
        form->Sauver1Click();
    };

    Projects.ProjectFile = QStringLiteral("robedusoir.jpg");
    Projects.ProjectModified = false;
    form->Transmettreuncorrespondant1->trigger();
    EXPECT_EQ(waitForRecord(QStringLiteral("lookbook")).value(1), drawing);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        drawAndSave();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("robedusoir.jpg"));
    }
    EXPECT_TRUE(qztest::readFile(drawing) != before) << "the drawing was not saved again";
    EXPECT_FALSE(QFileInfo::exists(SlotText(Shell.DataRootPath) + QStringLiteral("/Images/robedusoir.jpg")));
    EXPECT_FALSE(Projects.ProjectModified);

    // A page without a name: the save asks for one.
    Projects.ProjectFile.clear();
    Projects.ProjectModified = false;
    form->Transmettreuncorrespondant1->trigger();
    EXPECT_EQ(waitForRecord(QStringLiteral("lookbook")).value(1), year + QStringLiteral("/"));
    ScriptedBoxes noQuestion;
    qztest::ScriptedDialogs dialogs;
    dialogs.file(QString());
    EXPECT_THROW(drawAndSave(), platform::EAbort);
    EXPECT_EQ(dialogs.files().size(), 1u);
    Projects.ProjectModified = false;
}

TEST_F(Launchers, OtherCommandsOfTheLauncherMenus)
{
    TForm1* form = buildInstalled();
    form->Edit2->setText(QStringLiteral("Hiver"));
    form->SpeedButton19->Click();
    EXPECT_TRUE(form->Edit2->text().isEmpty());

    // The English import item runs the layered import: its tool starts in
    // the data root.
    writeCompanion(QStringLiteral("layerin"));
    form->ImportaPSDprojectPhotoshop1->trigger();
    const QStringList record = waitForRecord(QStringLiteral("layerin"));
    ASSERT_EQ(record.size(), 1);
    EXPECT_EQ(record[0], dataRoot());

    qztest::ScriptedDialogs dialogs;
    dialogs.modal(mrCancel).modal(mrCancel);
    form->Configuration1->trigger();
    form->MenuItem311->trigger();
    // Both configuration items open the tool configuration.
    ASSERT_EQ(dialogs.modals().size(), 2u);
    for (const auto& modal : dialogs.modals())
        EXPECT_EQ(modal.objectName, QStringLiteral("configure_outils"));
}

// A drawn page saved with Ctrl+S, its save-as dialog closed with Return while
// the collections pane shows (whose buttons start the collection manager):
// the Return is the dialog's alone. Its release and an auto-repeat that reach
// the window afterwards start nothing, and no button has the focus.
TEST_F(Launchers, TheReturnThatClosesTheSaveAsDialogStartsNothingInTheWindow)
{
    TForm1* form = buildInstalled();
    form->StartWindowTimers();
    form->sSpeedButton49Click();   // the collections pane
    form->SpeedButton25->click();  // a pencil
    QTest::mousePress(form->Image1, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(form->Image1, {200, 140});
    QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, {200, 140});

    qztest::ScreenDialogs screen;  // the real save-as dialog
    ScriptedBoxes boxes;
    boxes.answer(IDOK).answer(IDOK).allowUnused();
    bool answered = false;
    QTimer designer;               // types the name and presses Return
    QObject::connect(&designer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("robe2024ab"));
        QTest::keyPress(name, Qt::Key_Return);
    });
    designer.start(20);
    platform::KeyTracker::instance().reset();
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
    form->Timer5Timer();           // the shortcut poller: Ctrl+S
    designer.stop();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(QFile::exists(dataFile("Images/" + Shell.WorkYear + "/robe2024ab.jpg")));

    // The rest of the key reaches the window's focus.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form;
    EXPECT_EQ(qobject_cast<QAbstractButton*>(focus), nullptr) << focus->objectName().toStdString();
    QTest::keyRelease(focus, Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(focus, &repeat);
    QTest::keyRelease(focus, Qt::Key_Return);
    for (int poll = 0; poll < 3; ++poll) {
        QTest::qWait(210);
        form->Timer5Timer();
    }
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(recordPath(QStringLiteral("lookbook"))));
    EXPECT_TRUE(form->isVisible());
}
