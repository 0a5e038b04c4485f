// Help pages, web links, the contact message, the examples panel and the
// drawing-validation lessons (masks, cleaning, score).

#include "shell/main_window_fixture.h"

#include "outside/web_view.h"
#include "support/scripted_dialogs.h"

#include "platform/application.h"
#include "platform/key_tracker.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/process.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/state_records.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QProgressBar>
#include <QScrollArea>

#include <functional>

using qztest::MainWindowTest;
using qztest::ScriptedBoxes;
using translations::Language;

namespace {

// Colour values compared against pixels; the counters below treat any pixel not equal to White as
// drawn, so drawPage's colour counts as drawn too.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;

// Fixture for the help, link and lesson tests. SetUp replaces the platform URL opener with a
// recorder that appends each requested address to opened_ and reports success. TearDown installs
// an empty opener, which also drops any failing opener a test installed. Tests read opened_ to
// learn which addresses a command asked for, without starting a browser.
class HelpLinks : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The lambda captures this, so it must not outlive the fixture; TearDown removes it before
        // the fixture is destroyed.
        platform::setUrlOpener([this](const QString& url) {
            opened_ << url;
            return true;
        });
    }
    void TearDown() override { platform::setUrlOpener({}); }

    // The window is shown because Qt reports a child as visible only when its ancestors are shown,
    // and the panel tests check isVisible.
    TForm1* buildShown()
    {
        TForm1* form = build();
        form->show();
        return form;
    }

    // Joins the path onto ProductSiteAddress with no separator, so every path passed here begins
    // with "/".
    static QString site(const QString& path) { return QString::fromLatin1(TForm1::ProductSiteAddress) + path; }

    // A 700 x 750 white mask with `pixels` black pixels, row by row from the
    // top-left corner of a 100-pixel-wide block.
    static TBitmap maskWith(int pixels)
    {
        // The mask is 700 x 750, the same area the cleaning and the score work on.
        TBitmap mask(700, 750);
        // Pixel k goes to column 10 + k % 100 and row 10 + k / 100. For example, k = 150 lands at
        // (60, 11). So 100 pixels fill columns 10..109 of row 10, and 1000 pixels fill rows
        // 10..19.
        for (int k = 0; k < pixels; ++k)
            mask.Canvas().SetPixel(10 + k % 100, 10 + k / 100, Black);
        return mask;
    }

    // A white page on which the first `covered` pixels of the mask block
    // are drawn.
    static void drawPage(TForm1* form, int covered)
    {
        // Same layout as maskWith, so when covered <= the mask's pixel count, each drawn pixel
        // lands on a mask pixel. The page takes the drawing's size, not the mask's.
        TBitmap page(Canvas.DrawingWidth, Canvas.DrawingHeight);
        for (int k = 0; k < covered; ++k)
            page.Canvas().SetPixel(10 + k % 100, 10 + k / 100, 0x123456);
        form->Image1->setPicture(page);
    }

    // Lesson 1 chosen in the list, with `mask` as its mask file in the data
    // root: the mask shows under the page.
    void chooseLesson(TForm1* form, const TBitmap& mask)
    {
        // Combo index 0 is lesson 1, whose file is masques/masque1.bmp under the data root.
        ASSERT_TRUE(QDir().mkpath(dataFile(QStringLiteral("masques"))));
        ASSERT_TRUE(platform::saveBmp(mask.image(), dataFile(QStringLiteral("masques/masque1.bmp"))));
        ScriptedBoxes boxes;   // no box
        // QComboBox emits its change signal only when the index really changes. Going through -1
        // makes setting 0 a change even if lesson 1 was already current, so the mask is always
        // read again.
        form->ComboBox_lesson->setCurrentIndex(-1);
        form->ComboBox_lesson->setCurrentIndex(0);
        // Loading a lesson's mask ticks the "Masque" box; the helper stops the test if it did not.
        ASSERT_TRUE(form->sCheckBox2->isChecked());
    }

    // Builds an event with both local and global positions and delivers it synchronously, so the
    // handler has run when this returns. `button` is the button that changed; `buttons` is the
    // held state, which is why a move passes NoButton with LeftButton held.
    static void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    // Addresses in the order they were requested. Each test clears it before the command it
    // checks.
    QStringList opened_;
};

} // namespace

// Each command must ask for exactly one address, and the right one. Several commands share an
// address, such as the five that open the help index.
TEST_F(HelpLinks, EveryHelpAndLinkCommandOpensItsAddress)
{
    TForm1* form = buildShown();
    const QString toolPage = site(QStringLiteral("/aide/outil_dessin.htm"));
    const QString index = site(QStringLiteral("/aide/index.html"));
    const QString video = site(QStringLiteral("/index.php/fr/component/k2/item/7-les-videos"));
    // The mail link is compared as an exact string, so the percent-encoding of the subject and
    // body must match character for character.
    const QString mail = QStringLiteral("mailto:") + QString::fromLatin1(TForm1::ContactAddress)
                         + QStringLiteral("?subject=Demande%20d%27information&body=Votre%20demande%20%3A");
    struct Case {
        std::function<void()> trigger;
        QString address;
    };
    const Case cases[] = {
        {[form] { form->SpeedButton1371->Click(); }, index},
        {[form] { form->SpeedButton1370->Click(); }, index},
        {[form] { form->sSpeedButton56->Click(); }, index},
        {[form] { form->Accslaide1->trigger(); }, index},
        {[form] { form->MenuItem321->trigger(); }, index},
        {[form] { form->SpeedButton92->Click(); }, toolPage + QStringLiteral("#canevas")},
        {[form] { form->SpeedButton93->Click(); }, toolPage + QStringLiteral("#moulage")},
        {[form] { form->SpeedButton112->Click(); }, toolPage + QStringLiteral("#moulage")},
        {[form] { form->SpeedButton94->Click(); }, toolPage + QStringLiteral("#accessoires")},
        {[form] { form->sSpeedButton16610->Click(); }, toolPage + QStringLiteral("#historique")},
        {[form] { form->SpeedButton176->Click(); }, toolPage + QStringLiteral("#vues")},
        {[form] { form->SpeedButton167_h->Click(); }, toolPage + QStringLiteral("#vues")},
        {[form] { form->SpeedButton167_forma->Click(); }, toolPage + QStringLiteral("#formes")},
        {[form] { form->Dmovido1->trigger(); }, video},
        {[form] { form->MenuItem324->trigger(); }, video},
        {[form] { form->EmailCOUTURALINE1->trigger(); }, QString::fromLatin1(TForm1::ProductSiteAddress)},
        {[form] { form->MenuItem322->trigger(); }, QString::fromLatin1(TForm1::ProductSiteAddress)},
        {[form] { form->DemandedinfromationEmail1->trigger(); }, mail},
        {[form] { form->MenuItem323->trigger(); }, mail},
        {[form] { emit form->sWebLabel4->linkActivated(QStringLiteral("#")); },
         site(QStringLiteral("/fichier-installation/exemples-projets-qz2024.zip"))},
        {[form] { emit form->sWebLabel5->linkActivated(QStringLiteral("#")); },
         site(QStringLiteral("/fichier-installation/exemples-effets-3d.zip"))},
    };
    // The trace names the expected address, so a failure shows which row broke. opened_ is cleared
    // before each trigger, so the comparison sees only that command's request.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        ScriptedBoxes boxes;   // nothing is modified: no question
        opened_.clear();
        c.trigger();
        EXPECT_EQ(opened_, QStringList{c.address});
    }
}

// When the browser refuses, the command still requests the online address once. It then shows one
// message in the interface language, answered OK, and opens the help window (TForm12) on the same
// address, with the bundled page's text.
TEST_F(HelpLinks, HelpThatTheBrowserCannotOpenShowsTheBundledPagesAndSaysSo)
{
    TForm1* form = buildShown();
    // No browser can be started.
    platform::setUrlOpener([this](const QString& url) {
        opened_ << url;
        return false;
    });
    const QString index = site(QStringLiteral("/aide/index.html"));
    const QString tools = site(QStringLiteral("/aide/outil_dessin.htm#canevas"));
    // The key click is followed by a direct call to the Timer5 handler, within the same step. The
    // key tracker is reset before and after, so one case's key state cannot reach the next case or
    // test.
    auto pressF1 = [form] {
        platform::KeyTracker::instance().reset();
        QTest::keyClick(form, Qt::Key_F1);
        form->Timer5Timer();
        platform::KeyTracker::instance().reset();
    };
    struct Case {
        const char* opener;
        std::function<void()> open;
        Language language;
        QString address;
        const char* says;      // the start of the message
        // The headings are French for every interface language: the bundled pages are expected in
        // one language only.
        const char* heading;   // a heading of the bundled page
    };
    const Case cases[] = {
        {"SpeedButton1371", [form] { form->SpeedButton1371->Click(); }, Language::French, index,
         "L'aide en ligne n'a pas pu être ouverte", "Aide de Couturaline 2024"},
        {"sSpeedButton56", [form] { form->sSpeedButton56->Click(); }, Language::English, index, "The online help could not be opened",
         "Aide de Couturaline 2024"},
        {"Accslaide1", [form] { form->Accslaide1->trigger(); }, Language::Italian, index,
         "Non è stato possibile aprire la guida in linea", "Aide de Couturaline 2024"},
        {"F1", pressF1, Language::German, index, "Die Online-Hilfe konnte nicht in Ihrem Webbrowser geöffnet werden",
         "Aide de Couturaline 2024"},
        {"SpeedButton92", [form] { form->SpeedButton92->Click(); }, Language::Spanish, tools,
         "No se ha podido abrir la ayuda en línea", "Les outils de dessin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        setInterfaceLanguage(c.language);
        opened_.clear();
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        qztest::ScriptedDialogs dialogs;
        QString shownAddress, shownText;
        // The hook runs while the help window is modal. It copies the view's address and text
        // before returning 0, which closes the window, so the checks below can run after c.open()
        // returns.
        dialogs.modal([&](QWidget& window) {
            if (auto* view = window.findChild<TCppWebBrowser*>()) {
                shownAddress = view->LocationURL();
                shownText = view->toPlainText();
            }
            return 0;
        });
        c.open();
        EXPECT_EQ(opened_, QStringList{c.address});
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.says))) << boxes.last().text.toStdString();
        ASSERT_EQ(dialogs.modals().size(), 1u);
        EXPECT_EQ(dialogs.modals()[0].className, QStringLiteral("TForm12"));
        EXPECT_EQ(shownAddress, c.address);
        EXPECT_TRUE(shownText.contains(QString::fromUtf8(c.heading))) << shownText.left(200).toStdString();
    }
    // Later tests expect French texts, so the language is set back even though each case set its
    // own.
    setInterfaceLanguage(Language::French);
}

// No browser, no mail client: every link says, in the interface language,
// that it could not be opened and gives the address to use by hand.
TEST_F(HelpLinks, EveryLinkThatNoProgramOpensSaysSoAndGivesTheAddress)
{
    TForm1* form = buildShown();
    platform::setUrlOpener([this](const QString& url) {
        opened_ << url;
        return false;
    });
    // A standalone view stands in for the help window's view. Its anchorClicked with an address
    // off the help site must go through the same failing opener and message.
    TCppWebBrowser helpView;   // the help window's view: a link leaving the help site
    const QString outside = QStringLiteral("https://www.fabrics.example/catalogue");
    const QString contact = QString::fromLatin1(TForm1::ContactAddress);
    struct Case {
        const char* link;
        std::function<void()> open;
        Language language;
        QString address;   // named in the message
        const char* says;
    };
    const Case cases[] = {
        {"video", [form] { form->Dmovido1->trigger(); }, Language::French,
         site(QStringLiteral("/index.php/fr/component/k2/item/7-les-videos")), "Cette page n'a pas pu être ouverte"},
        {"site", [form] { form->MenuItem322->trigger(); }, Language::English, QString::fromLatin1(TForm1::ProductSiteAddress),
         "This page could not be opened"},
        {"mail", [form] { form->DemandedinfromationEmail1->trigger(); }, Language::Italian, contact,
         "Non è stato possibile preparare il messaggio"},
        {"examples", [form] { emit form->sWebLabel4->linkActivated(QStringLiteral("#")); }, Language::German,
         site(QStringLiteral("/fichier-installation/exemples-projets-qz2024.zip")),
         "Diese Seite konnte nicht geöffnet werden"},
        {"course", [form] { form->sSpeedButton270Click(); }, Language::Spanish, QString::fromLatin1(TForm1::CourseSiteAddress), "No se ha podido abrir esta página"},
        {"help view", [&] { emit helpView.anchorClicked(QUrl(outside)); }, Language::French, outside,
         "Cette page n'a pas pu être ouverte"},
    };
    {
        // Choosing a lesson marks the project modified. It is done in its own scope, so its boxes
        // are settled before the loop starts.
        ScriptedBoxes none;   // the lesson chosen: its mask shows
        form->ComboBox_lesson->setCurrentIndex(1);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        setInterfaceLanguage(c.language);
        // Clearing both flags keeps a save question from adding a second box. Each case must show
        // exactly one box: the warning.
        Projects.ProjectModified = false;
        Canvas.DrawingEdited = false;
        opened_.clear();
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        c.open();
        ASSERT_EQ(opened_.size(), 1);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.says))) << boxes.last().text.toStdString();
        // The message must name the address itself, so the user can type it by hand, and carry the
        // warning icon.
        EXPECT_TRUE(boxes.last().text.contains(c.address)) << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONWARNING));
    }
    setInterfaceLanguage(Language::French);
}

TEST_F(HelpLinks, HelpMenusMakeTheDataRootCurrent)
{
    TForm1* form = buildShown();
    for (QAction* entry : {form->Accslaide1, form->MenuItem321}) {
        // Starting from the home folder makes the change to the data root observable. The two
        // sides are compared after canonicalPath, so different spellings of the same folder are
        // equal.
        platform::setCurrentFolder(home_.path());
        entry->trigger();
        EXPECT_EQ(QDir(platform::currentFolder()).canonicalPath(), QDir(SlotText(Shell.DataRootPath)).canonicalPath());
    }
}

TEST_F(HelpLinks, VideoAndProductSiteAskTheSaveQuestionFirst)
{
    TForm1* form = buildShown();
    // A project name is set, so the save question has a project to ask about.
    Projects.ProjectFile = QStringLiteral("robe2024_201.jpg");
    for (QAction* entry : {form->Dmovido1, form->EmailCOUTURALINE1}) {
        SCOPED_TRACE(entry->objectName().toStdString());
        Canvas.DrawingEdited = true;   // folded into ProjectModified
        Projects.ProjectModified = false;
        opened_.clear();
        // A text zone being written.
        Canvas.ToolCode = tool::TextZone;
        Canvas.TextZoneOpen = true;
        form->edit->show();
        {
            ScriptedBoxes boxes;
            boxes.answer(IDCANCEL);
            // The handlers are called directly, so the EAbort raised on Cancel reaches
            // EXPECT_THROW. The single box must be the save question, and nothing may be opened.
            EXPECT_THROW(entry == form->Dmovido1 ? form->Dmovido1Click() : form->EmailCOUTURALINE1Click(),
                         platform::EAbort);
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().text, QStringLiteral("Voulez vous enregistrer la modification du projet ?"));
            EXPECT_TRUE(opened_.isEmpty());
        }
        // The product site first closes the text editor, before its question.
        if (entry == form->EmailCOUTURALINE1) {
            EXPECT_TRUE(form->edit->isHidden());
            EXPECT_FALSE(Canvas.TextZoneOpen);
            EXPECT_EQ(Canvas.ToolCode, tool::None);
        }
        {
            // DrawingEdited is still set, so the question comes again. Answering No opens the
            // address without saving: one box, one request.
            ScriptedBoxes boxes;
            boxes.answer(IDNO);
            entry->trigger();
            EXPECT_EQ(boxes.count(), 1u);
            EXPECT_EQ(opened_.size(), 1);
        }
    }
    // These are shared globals, so they are cleared to keep the next test from seeing an edited
    // project.
    Canvas.DrawingEdited = false;
    Projects.ProjectModified = false;
}

TEST_F(HelpLinks, HelpWindowAndAboutBox)
{
    TForm1* form = buildShown();
    QStringList navigated;
    // The previous recorder is put back before the ASSERT below, so a failing assertion cannot
    // leave this test's recorder installed.
    const auto previous = outside::setNavigationRecorder([&](const QString& address) { navigated << address; });
    qztest::ScriptedDialogs dialogs;
    // Three modal windows are expected, each closed with 0: the help window and two about boxes.
    dialogs.modal(0).modal(0).modal(0);
    // The help topic starts at 1, and the help request moves it to 2.
    EXPECT_EQ(Shell.HelpTopicId, 1);
    form->FormHelp();
    EXPECT_EQ(Shell.HelpTopicId, 2);
    // The help request's topic opens the help index.
    EXPECT_EQ(navigated, QStringList{TForm1::HelpPageAddress(QStringLiteral("/aide/index.html"))});
    form->AproposdeQz81->trigger();
    form->MenuItem320->trigger();
    outside::setNavigationRecorder(previous);
    ASSERT_EQ(dialogs.modals().size(), 3u);
    EXPECT_EQ(dialogs.modals()[0].className, QStringLiteral("TForm12"));
    EXPECT_EQ(dialogs.modals()[0].title, QStringLiteral("Aide LOOKBOOK"));
    EXPECT_EQ(dialogs.modals()[1].className, QStringLiteral("TForm7"));
    EXPECT_EQ(dialogs.modals()[1].title, QStringLiteral("A propos de COUTURALINE 2024"));
    EXPECT_EQ(dialogs.modals()[2].className, QStringLiteral("TForm7"));
    // None of these windows goes through the URL opener.
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(HelpLinks, ExamplesPanelShowsAndCloses)
{
    TForm1* form = buildShown();
    // Both menu entries open the same panel at 385 x 410, and its close button hides it again.
    for (QAction* entry : {form->Telecharger, form->Downloadtheexamples1}) {
        entry->trigger();
        EXPECT_TRUE(form->sPanel88->isVisible());
        EXPECT_EQ(form->sPanel88->size(), QSize(385, 410));
        form->sSpeedButton128_fermer->Click();
        EXPECT_FALSE(form->sPanel88->isVisible());
    }
}

TEST_F(HelpLinks, ExamplesPanelComesInFrontOfTheFloatingPanels)
{
    TForm1* form = buildShown();
    QFrame* examples = form->sPanel88;
    // The pencil, colour and motif panels float where the examples panel opens.
    const QPoint examplesOnScreen = examples->mapToGlobal(QPoint(0, 0));
    // The three floating panels are placed 40, 30 inside the spot where the examples panel opens,
    // then raised, so they cover it unless the panel is raised above them.
    for (QWidget* floating : {static_cast<QWidget*>(form->Panel13), static_cast<QWidget*>(form->sPanel59),
                              static_cast<QWidget*>(form->sPanel12)}) {
        // Positions go through screen coordinates because each floating panel is placed relative
        // to its own parent.
        floating->move(floating->parentWidget()->mapFromGlobal(examplesOnScreen + QPoint(40, 30)));
        floating->show();
        floating->raise();
    }
    // childAt returns the topmost widget at the point. The point counts as in front if that widget
    // is the panel or one of its children.
    auto inFront = [form, examples](QPoint inPanel) {
        QWidget* top = form->childAt(form->mapFromGlobal(examples->mapToGlobal(inPanel)));
        return top == examples || examples->isAncestorOf(top);
    };
    form->Telecharger->trigger();
    ASSERT_TRUE(examples->isVisible());
    EXPECT_EQ(examples->mapToGlobal(QPoint(0, 0)), examplesOnScreen);   // where it opened before
    // Points near the top-left corner, the middle and the bottom-right corner of the 385 x 410
    // panel.
    for (QPoint p : {QPoint(50, 40), QPoint(190, 200), QPoint(370, 400)})
        EXPECT_TRUE(inFront(p)) << p.x() << "," << p.y();

    // Opened again after the pencil panel was brought up, it comes in front again.
    form->sSpeedButton128_fermer->Click();
    // The colour panel is hidden first, so after SpeedButton83 the pencil panel is raised above
    // the others before the examples panel opens again.
    form->sPanel59->hide();
    form->SpeedButton83Click();   // shows and raises the pencil panels
    ASSERT_TRUE(form->Panel13->isVisible());
    form->Downloadtheexamples1->trigger();
    EXPECT_TRUE(inFront(QPoint(190, 200)));
    EXPECT_EQ(examples->size(), QSize(385, 410));
}

TEST_F(HelpLinks, ExamplesPanelTextsFollowTheLanguageAndDoNotOverlap)
{
    TForm1* form = buildShown();
    QFrame* examples = form->sPanel88;
    form->Telecharger->trigger();
    auto title = [examples] { return examples->findChild<QLabel*>(QStringLiteral("ExamplesTitle")); };
    auto steps = [examples] { return examples->findChild<QLabel*>(QStringLiteral("ExamplesSteps")); };
    auto note = [examples] { return examples->findChild<QPlainTextEdit*>(QStringLiteral("ExamplesNote")); };
    ASSERT_TRUE(title() && steps() && note());
    EXPECT_EQ(title()->text(), QStringLiteral("Les exemples de Couturaline 2024"));
    // The French text has a no-break space before the colon; the English text checked below has
    // none.
    EXPECT_TRUE(steps()->text().startsWith(QString::fromUtf8("Pour installer les exemples\u00a0:")));
    EXPECT_TRUE(note()->isReadOnly());
    EXPECT_TRUE(note()->toPlainText().startsWith(QStringLiteral("Les projets d'exemple")));

    // Switched while the panel is open, and again when it opens next.
    form->Anglais1Click();
    EXPECT_EQ(title()->text(), QStringLiteral("The examples of Couturaline 2024"));
    EXPECT_TRUE(steps()->text().startsWith(QStringLiteral("To install the examples:")));
    EXPECT_TRUE(note()->toPlainText().startsWith(QStringLiteral("The example projects")));
    form->sSpeedButton128_fermer->Click();
    form->Allemand1Click();
    form->Telecharger->trigger();
    EXPECT_EQ(title()->text(), QStringLiteral("Die Beispiele von Couturaline 2024"));

    // Every text has its own place inside the panel.
    const QList<QWidget*> parts = {form->sSpeedButton128_fermer, form->sWebLabel4, form->sWebLabel5,
                                   title(), steps(), note()};
    // Each part must lie inside the panel (geometry is in the panel's coordinates), and each pair
    // is checked once (j > i) for overlap.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(examples->rect().contains(parts[i]->geometry())) << parts[i]->objectName().toStdString();
        for (qsizetype j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                << parts[i]->objectName().toStdString() << " / " << parts[j]->objectName().toStdString();
    }
    // The steps fit their label.
    EXPECT_LE(steps()->heightForWidth(steps()->width()), steps()->height());
}

TEST_F(HelpLinks, LessonsPanelOpensDragsAndCloses)
{
    TForm1* form = buildShown();
    form->TovalidateadrawingStudentofAtelinova1->trigger();
    EXPECT_TRUE(form->sPanel16->isVisible());
    // It opens where designed, as wide as designed, and as tall as its
    // controls (the designed 298 left about 90 px empty under the list):
    // every control whole on it, none more than a margin above its foot.
    const QRect lessons = form->sPanel16->geometry();
    // The panel's left edge depends on ScrollBox5's width: 230 px in from its right side, and 50
    // px down.
    EXPECT_EQ(lessons.topLeft(), QPoint(form->ScrollBox5->width() - 230, 50));
    EXPECT_EQ(lessons.width(), 202);
    int lowest = 0;
    for (QWidget* control : form->sPanel16->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(form->sPanel16->rect().contains(control->geometry())) << control->objectName().toStdString();
        lowest = std::max(lowest, control->geometry().bottom());
    }
    // QRect::bottom() is top + height - 1, so height - 1 - lowest is the number of empty rows
    // under the lowest control. For example, a height of 210 with lowest at 203 leaves 6, which
    // passes.
    EXPECT_LE(lessons.height() - 1 - lowest, 8);
    // Its title says what it is for.
    EXPECT_EQ(form->sLabel16->text(), QStringLiteral("Validation des dessins"));
    // Recording stays disabled until a test passes, and no lesson is chosen among the three.
    EXPECT_FALSE(form->sSpeedButton270->isEnabled());
    EXPECT_EQ(form->ComboBox_lesson->count(), 3);
    EXPECT_EQ(form->ComboBox_lesson->currentIndex(), -1);

    // Instructions panel.
    form->SpeedButton507->Click();
    EXPECT_TRUE(form->sPanel17->isVisible());
    EXPECT_EQ(form->sPanel17->geometry(), QRect(232, 64, 480, 600));
    // It is no empty box: the steps of a lesson in English, French and
    // Italian fill it under "Close", naming the buttons as they read.
    auto* instructions = form->sPanel17->findChild<QPlainTextEdit*>(QStringLiteral("LessonInstructions"));
    ASSERT_NE(instructions, nullptr);
    EXPECT_TRUE(instructions->isVisible());
    for (const char* heading : {"Validation of drawings", "Validation des dessins", "Convalida dei disegni"})
        EXPECT_TRUE(instructions->toPlainText().contains(QString::fromLatin1(heading))) << heading;
    // The button and checkbox texts are trimmed before the search, so padding in their captions
    // does not matter.
    for (QAbstractButton* named : std::initializer_list<QAbstractButton*>{form->sSpeedButton260, form->sCheckBox2})
        EXPECT_TRUE(instructions->toPlainText().contains(named->text().trimmed())) << named->objectName().toStdString();
    EXPECT_TRUE(form->sPanel17->rect().contains(instructions->geometry()));
    // The text must not cover the Close button (sSpeedButton280).
    EXPECT_FALSE(instructions->geometry().intersects(form->sSpeedButton280->geometry()));
    EXPECT_GT(instructions->height(), form->sPanel17->height() / 2);
    form->sSpeedButton280->Click();
    EXPECT_FALSE(form->sPanel17->isVisible());

    // A drag moves the panel and leaves it open.
    const QPoint start = form->sPanel16->pos();
    // Press at (20, 20) and move to (35, 27) with the button held: the panel must move by the
    // difference, (15, 7).
    sendMouse(form->sPanel16, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(form->sPanel16, QEvent::MouseMove, {35, 27}, Qt::NoButton, Qt::LeftButton);
    sendMouse(form->sPanel16, QEvent::MouseButtonRelease, {35, 27}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form->sPanel16->pos(), start + QPoint(15, 7));
    EXPECT_TRUE(form->sPanel16->isVisible());

    // A click closes it and drops the tool.
    Canvas.ToolCode = tool::CanvasFillTransfer;
    Canvas.ToolSubMode = sub_mode::PlaceRotated;
    Canvas.FrameCrossShown = true;
    // A press and release at the same point, with no move, counts as a click. It closes the panel
    // and resets the tool, its sub-mode and the frame cross.
    sendMouse(form->sPanel16, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(form->sPanel16, QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(form->sPanel16->isVisible());
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_EQ(Canvas.ToolSubMode, sub_mode::None);
    EXPECT_FALSE(Canvas.FrameCrossShown);

    // Each closing path is tried after reopening the panel from the Validerdessin entry.
    for (const std::function<void()>& closeIt : std::initializer_list<std::function<void()>>{
             [form] { form->SpeedButton508->Click(); }, [form] { form->sPanel16DblClick(); }}) {
        form->Validerdessin->trigger();
        ASSERT_TRUE(form->sPanel16->isVisible());
        closeIt();
        EXPECT_FALSE(form->sPanel16->isVisible());
    }
}

TEST_F(HelpLinks, ChoosingALessonLoadsItsMaskOrSaysItIsMissing)
{
    TForm1* form = buildShown();
    // Lessons 1 and 2 in the data root, lesson 3 missing; the installation
    // folder (the home) holds another lesson 1, which nothing reads.
    ASSERT_TRUE(QDir().mkpath(dataFile(QStringLiteral("masques"))));
    // The three masks have different pixel counts (40, 200, 300), so a count tells which file was
    // read. Seeing 300 would mean the installation folder's copy was read.
    ASSERT_TRUE(platform::saveBmp(maskWith(40).image(), dataFile(QStringLiteral("masques/masque1.bmp"))));
    ASSERT_TRUE(platform::saveBmp(maskWith(200).image(), dataFile(QStringLiteral("masques/masque2.bmp"))));
    QFile::remove(dataFile(QStringLiteral("masques/masque3.bmp")));
    ASSERT_TRUE(QDir().mkpath(home_.file(QStringLiteral("masques"))));
    ASSERT_TRUE(platform::saveBmp(maskWith(300).image(), home_.file(QStringLiteral("masques/masque1.bmp"))));
    // Counts non-white pixels over the whole 700 x 750 mask area of the given picture.
    auto maskPixels = [](TBitmap picture) {
        int count = 0;
        for (int y = 0; y < 750; ++y)
            for (int x = 0; x < 700; ++x)
                count += picture.Canvas().GetPixel(x, y) != White;
        return count;
    };

    Projects.ProjectModified = false;
    // The start leaves "Masque" unchecked and no lesson chosen; checked
    // without a lesson, it reads nothing.
    EXPECT_FALSE(form->sCheckBox2->isChecked());
    // Checking the box with no lesson chosen must read nothing; only the combo change below loads
    // a mask.
    form->sCheckBox2->setChecked(true);
    {
        ScriptedBoxes boxes;   // no box
        // Index 1 is lesson 2, the 200-pixel mask. It must appear both on the mannequin image and
        // on the underlay image.
        form->ComboBox_lesson->setCurrentIndex(1);
    }
    EXPECT_EQ(maskPixels(form->Image_mannnequin->Picture()), 200);
    ASSERT_NE(form->MannequinUnderlayImage, nullptr);
    EXPECT_EQ(maskPixels(form->MannequinUnderlayImage->Picture()), 200);
    // Loading a mask marks the project modified and enables the test and clean buttons. It makes
    // the drawing image transparent, so the mask shows through, and it sets the current folder to
    // the data root.
    EXPECT_TRUE(Projects.ProjectModified);
    EXPECT_TRUE(form->sCheckBox2->isChecked());
    EXPECT_TRUE(form->sSpeedButton260->isEnabled());
    EXPECT_TRUE(form->sSpeedButton17->isEnabled());
    EXPECT_TRUE(form->Image1->Transparent());
    EXPECT_EQ(QDir(platform::currentFolder()).canonicalPath(), QDir(SlotText(Shell.DataRootPath)).canonicalPath());

    // Lesson 3 is missing: the message, and the layer stays as it was.
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        // Index 2 is lesson 3, whose file was removed. One information box must appear, and the
        // layer must keep lesson 2's 200 pixels.
        form->ComboBox_lesson->setCurrentIndex(2);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("file not found!\n"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("Information de COUTURALINE"));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    }
    EXPECT_EQ(maskPixels(form->Image_mannnequin->Picture()), 200);

    // Unchecking "Masque" clears the layer; checking reads the same mask
    // again, from the data root.
    {
        ScriptedBoxes boxes;
        form->ComboBox_lesson->setCurrentIndex(0);
        EXPECT_EQ(maskPixels(form->Image_mannnequin->Picture()), 40);
        // Unchecking blanks both layers. Checking again reads lesson 1's file once more, with 40
        // pixels, so the box reads from the data root too.
        form->sCheckBox2->setChecked(false);
        EXPECT_EQ(maskPixels(form->Image_mannnequin->Picture()), 0);
        EXPECT_EQ(maskPixels(form->MannequinUnderlayImage->Picture()), 0);
        form->sCheckBox2->setChecked(true);
        EXPECT_EQ(maskPixels(form->Image_mannnequin->Picture()), 40);
        EXPECT_EQ(maskPixels(form->MannequinUnderlayImage->Picture()), 40);
    }
    Projects.ProjectModified = false;
}

// Seen on a fresh install: "Dessin N°1" said "file not found!" twice: no
// lesson mask was installed, and the list and the "Masque" box read two
// different folders. The first start installs the three masks beside the
// other example pictures, both read them there, and a missing mask is told
// once.
TEST_F(HelpLinks, TheFirstStartInstallsTheLessonMasksThatBothLoadsRead)
{
    TForm1* form = buildShown();
    // QRect's right and bottom are inclusive, hence the <= in both loops.
    auto drawn = [](const QImage& picture, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += picture.pixel(x, y) != qRgb(255, 255, 255);
        return count;
    };
    QImage masks[3];
    for (int lesson = 0; lesson < 3; ++lesson) {
        SCOPED_TRACE(lesson);
        // Lessons are numbered from 1 in the file names, while combo indexes start at 0.
        masks[lesson] = platform::loadPicture(dataFile(QStringLiteral("masques/masque%1.bmp").arg(lesson + 1)));
        ASSERT_FALSE(masks[lesson].isNull());
        // A drawing to trace within the scored area, nothing outside it.
        const QRect scored(0, 0, 700, 750);
        EXPECT_GT(drawn(masks[lesson], scored), 2000);
        // Equal counts over the whole image and over the scored area mean that no mask pixel lies
        // outside the area.
        EXPECT_EQ(drawn(masks[lesson], masks[lesson].rect()), drawn(masks[lesson], scored));
        for (int other = 0; other < lesson; ++other)
            EXPECT_NE(masks[lesson], masks[other]);
        ScriptedBoxes none;
        form->ComboBox_lesson->setCurrentIndex(lesson);
        EXPECT_EQ(form->Image_mannnequin->Picture().image(), masks[lesson]);
        // The "Masque" box reads the same mask.
        form->sCheckBox2->setChecked(false);
        EXPECT_EQ(drawn(form->Image_mannnequin->Picture().image(), QRect(0, 0, 700, 750)), 0);
        form->sCheckBox2->setChecked(true);
        EXPECT_EQ(form->Image_mannnequin->Picture().image(), masks[lesson]);
    }

    // A mask gone: choosing its lesson with the box unchecked, and checking
    // the box again, each tell it once.
    ASSERT_TRUE(QFile::remove(dataFile(QStringLiteral("masques/masque2.bmp"))));
    form->sCheckBox2->setChecked(false);
    {
        ScriptedBoxes boxes;
        // Two answers are scripted, but the count must be 1, so a second read of the missing file
        // would show up as a second box.
        boxes.answer(IDOK).answer(IDOK).allowUnused();
        form->ComboBox_lesson->setCurrentIndex(1);
        EXPECT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("file not found!\n"));
    }
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK).answer(IDOK).allowUnused();
        // Unchecking first guarantees that the following check is a real change, whatever state
        // the lesson load left the box in.
        form->sCheckBox2->setChecked(false);
        form->sCheckBox2->setChecked(true);
        EXPECT_EQ(boxes.count(), 1u);
    }
    Projects.ProjectModified = false;
}

TEST_F(HelpLinks, CleaningWhitensOnlyTheDrawingOutsideTheMaskWithinTheArea)
{
    TForm1* form = buildShown();
    // Mask pixels fill row 10, columns 10..109.
    chooseLesson(form, maskWith(100));   // the block 10..109 x 10
    TBitmap page(Canvas.DrawingWidth, Canvas.DrawingHeight);
    TCanvas& canvas = page.Canvas();
    // On the mask, so it stays black.
    canvas.SetPixel(50, 10, Black);     // on the mask: kept
    // Same column, one row below the mask, so it is whitened.
    canvas.SetPixel(50, 11, Black);     // beside it: cleaned
    // Last pixel inside 700 x 750, so it is whitened. Pixels one step past either edge stay black,
    // as the cleaning covers only that area.
    canvas.SetPixel(699, 749, Black);   // last pixel of the area: cleaned
    canvas.SetPixel(700, 10, Black);    // outside the area: kept
    canvas.SetPixel(10, 750, Black);    // outside the area: kept
    form->Image1->setPicture(page);

    form->sSpeedButton17->Click();
    const TCanvas& result = form->Image1->Picture().Canvas();
    EXPECT_EQ(result.GetPixel(50, 10), Black);
    EXPECT_EQ(result.GetPixel(50, 11), White);
    EXPECT_EQ(result.GetPixel(699, 749), White);
    EXPECT_EQ(result.GetPixel(700, 10), Black);
    EXPECT_EQ(result.GetPixel(10, 750), Black);
    // The progress bar is hidden again when the cleaning ends, and its value is left at 750, the
    // area's height.
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    EXPECT_EQ(form->ProgressBar1->value(), 750);
}

TEST_F(HelpLinks, TestScoresTheDrawingAgainstTheMask)
{
    TForm1* form = buildShown();
    struct Case {
        int maskPixels;
        int covered;
        const char* label;
        bool passes;
    };
    // The percentage is the covered count times 100 over the mask count, rounded down. For
    // example, 759 of 1000 gives 75.9, which shows as 75 and fails, while 760 gives 76 and passes.
    // In the last row, 0 covered is raised to 1, and 1 of 40 gives 2.5, shown as 2.
    const Case cases[] = {
        {1000, 1000, "100 % de réussi)", true},
        {1000, 500, "50 % de réussi)", false},
        {1000, 759, "75 % de réussi)", false},
        {1000, 760, "76 % de réussi)", true},
        {40, 0, "2 % de réussi)", false},   // the covered counter raised to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        chooseLesson(form, maskWith(c.maskPixels));
        drawPage(form, c.covered);
        // The button starts in the opposite state to the expected one, so the test must actively
        // set it either way.
        form->sSpeedButton270->setEnabled(!c.passes);   // the test sets it either way
        ScriptedBoxes boxes;
        // Yes answers the question asked before the test; No ends it, as a later test shows.
        boxes.answer(IDYES);
        form->sSpeedButton260->Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Message de Couturaline"));
        EXPECT_EQ(form->sLabel4->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(form->sSpeedButton270->isEnabled(), c.passes);
    }
}

TEST_F(HelpLinks, AMissingOrBlankMaskIsNoScoreAndLeavesRecordingOff)
{
    TForm1* form = buildShown();
    struct Case {
        const char* name;
        Language language;
        const char* says;
    };
    const Case cases[] = {
        {"a blank mask", Language::French, "Le masque de cette leçon est vide"},
        {"a blank mask", Language::English, "This lesson's mask is blank"},
        {"no mask shown", Language::French, "Aucun masque de leçon n'est affiché"},
        {"no mask shown", Language::Spanish, "No se muestra ninguna máscara de lección"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + testing::PrintToString(c.language));
        // The two blank-mask messages start with 'L' or 'T', and the no-mask messages start with
        // 'A' or 'N'; the first letter picks the setup.
        const bool blank = c.says[0] == 'L' || c.says[0] == 'T';
        if (blank) {
            chooseLesson(form, maskWith(0));
        } else {
            // Lesson 3 has no mask file: the layer keeps lesson 1's mask.
            chooseLesson(form, maskWith(100));
            // After lesson 1's mask is shown, choosing lesson 3 with no file keeps lesson 1's
            // pixels on the layer. Both commands must still treat this as no mask shown.
            QFile::remove(dataFile(QStringLiteral("masques/masque3.bmp")));
            ScriptedBoxes missing;
            missing.answer(IDOK);
            form->ComboBox_lesson->setCurrentIndex(2);
            ASSERT_EQ(missing.last().text, QStringLiteral("file not found!\n"));
        }
        drawPage(form, 50);
        // (400, 400) lies outside the mask rows, so it staying black proves that neither command
        // cleaned the page.
        form->Image1->Picture().Canvas().SetPixel(400, 400, Black);   // the cleaning would whiten it
        // Recording is enabled first, so its being turned off is observable.
        form->sSpeedButton270->setEnabled(true);
        setInterfaceLanguage(c.language);
        for (TSpeedButton* command :
             std::initializer_list<TSpeedButton*>{form->sSpeedButton260, form->sSpeedButton17}) {
            SCOPED_TRACE(command->objectName().toStdString());
            ScriptedBoxes boxes;
            boxes.answer(IDOK);
            command->Click();
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.says))) << boxes.last().text.toStdString();
            EXPECT_FALSE(form->sSpeedButton270->isEnabled());
            EXPECT_EQ(form->sLabel4->text(), QStringLiteral("0 %"));
            EXPECT_EQ(form->Image1->Picture().Canvas().GetPixel(400, 400), Black);
        }
    }
    setInterfaceLanguage(Language::French);
    Projects.ProjectModified = false;
}

TEST_F(HelpLinks, TestQuestionNoEndsTheTestWithRecordingDisabled)
{
    TForm1* form = buildShown();
    chooseLesson(form, maskWith(100));
    // Nothing covers the mask, and (300, 300) lies outside it. If the page were cleaned, that
    // pixel would turn white.
    drawPage(form, 0);
    form->Image1->Picture().Canvas().SetPixel(300, 300, Black);   // would be cleaned
    form->sSpeedButton270->setEnabled(true);
    setInterfaceLanguage(Language::English);
    ScriptedBoxes boxes;
    boxes.answer(IDNO);
    form->sSpeedButton260Click();
    ASSERT_EQ(boxes.count(), 1u);
    // The English title is compared exactly, including its leading space.
    EXPECT_EQ(boxes.last().title, QStringLiteral(" Message of Couturaline"));
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Before doing the test of validation")));
    EXPECT_FALSE(form->sSpeedButton270->isEnabled());
    EXPECT_EQ(form->Image1->Picture().Canvas().GetPixel(300, 300), Black);
    EXPECT_EQ(form->sLabel4->text(), QStringLiteral("0 %"));
}

TEST_F(HelpLinks, RecordingOpensTheCoursePageOfTheLesson)
{
    TForm1* form = buildShown();
    // No box may appear: each lesson's mask is expected to be present in the data root.
    ScriptedBoxes none;   // the masks the first start installed show
    for (int lesson : {0, 1, 2}) {
        form->ComboBox_lesson->setCurrentIndex(lesson);
        opened_.clear();
        form->sSpeedButton270Click();
        // The course page address ends with numero = lesson number, which is the combo index + 1.
        EXPECT_EQ(opened_, QStringList{QString::fromLatin1(TForm1::CourseSiteAddress)
                                       + QStringLiteral("/index.php?option=com_content&view=article&id=342&Itemid=366"
                                                        "&module=5&numero=")
                                       + QString::number(lesson + 1)});
    }
    // With no lesson chosen, recording requests nothing.
    form->ComboBox_lesson->setCurrentIndex(-1);
    opened_.clear();
    form->sSpeedButton270Click();
    EXPECT_TRUE(opened_.isEmpty());
    // Choosing lessons marked the project modified; the flag is cleared so later tests are
    // unaffected.
    Projects.ProjectModified = false;
}
