// Help pages, web links, the contact message, the examples panel and the
// drawing-validation lessons.
#include "shell/TForm1.h"

#include "platform/mouse_forwarder.h"

#include "banks/bank_scan.h"
#include "banks/starter_pictures.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/progress_steps.h"
#include "platform/process.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "shell/links.h"
#include "shell/panel_size.h"
#include "shell/state_records.h"
#include "translations/language_tables.h"
#include "translations/panel_texts.h"
#include "windows/help_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QUrl>

#include <algorithm>

namespace {

QString site(const char* address)
{
    return QString::fromLatin1(address);
}

// A message of the language tables, with the program's title, in the
// interface language.
int tellInLanguage(const char* key, unsigned flags = MB_OK | MB_ICONINFORMATION)
{
    return platform::messageBox(translations::Message(key), translations::Message("links.title"), flags);
}

// The same, with the address or file the message names.
void warnNaming(const char* key, const QString& named)
{
    platform::messageBox(translations::Message(key).arg(named), translations::Message("links.title"),
                         MB_OK | MB_ICONWARNING);
}

constexpr TColor White = 0xFFFFFF;
// The scored area of the lessons, from the top-left corner.
constexpr int LessonAreaWidth = 700;
constexpr int LessonAreaHeight = 750;

} // namespace

// ---- addresses

QString TForm1::HelpPageAddress(const QString& pathAndAnchor)
{
    return site(ProductSiteAddress) + pathAndAnchor;
}

QString TForm1::VideoPageAddress()
{
    return site(ProductSiteAddress) + QStringLiteral("/index.php/fr/component/k2/item/7-les-videos");
}

QString TForm1::CoursePageAddress(int lesson)
{
    return site(CourseSiteAddress)
           + QStringLiteral("/index.php?option=com_content&view=article&id=342&Itemid=366&module=5&numero=")
           + QString::number(lesson);
}

QString TForm1::ExamplesDownloadAddress(int which)
{
    return site(ProductSiteAddress) + QStringLiteral("/fichier-installation/")
           + (which == 0 ? QStringLiteral("exemples-projets-qz2024.zip") : QStringLiteral("exemples-effets-3d.zip"));
}

QString TForm1::ContactMailAddress()
{
    // Subject and body are percent-encoded so that every mail client reads
    // them whole.
    return QStringLiteral("mailto:") + site(ContactAddress) + QStringLiteral("?subject=")
           + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Demande d'information")))
           + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Votre demande :")));
}

// ---- help pages and web links

bool links::openOrSay(const QString& address)
{
    if (platform::openUrl(address))
        return true;
    // The designer can still reach the page or write the message by hand.
    const bool mail = address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    const QString shown = mail ? QUrl(address).path() : address;
    warnNaming(mail ? "links.mail_unavailable" : "links.page_unavailable", shown);
    return false;
}

void TForm1::OpenHelpPage(const QString& pathAndAnchor)
{
    const QString address = HelpPageAddress(pathAndAnchor);
    if (platform::openUrl(address))
        return;
    tellInLanguage("links.help_unavailable");
    ShowHelpWindow(address);
}

void TForm1::OpenHelpIndexPage() { OpenHelpPage(QStringLiteral("/aide/index.html")); }

// The help buttons and the F1 key of the shortcut poller.
void TForm1::SpeedButton1371Click() { OpenHelpIndexPage(); }

void TForm1::Accslaide1Click()
{
    platform::setCurrentFolder(DataRootFolder());
    OpenHelpIndexPage();
}

void TForm1::SpeedButton103Click() { Accslaide1Click(); }

void TForm1::FormHelp()
{
    Shell.HelpTopicId = help_topic::FromCommand;
    ShowHelpWindow();
}

void TForm1::SpeedButton92Click() { OpenHelpPage(QStringLiteral("/aide/outil_dessin.htm#canevas")); }
void TForm1::SpeedButton93Click() { OpenHelpPage(QStringLiteral("/aide/outil_dessin.htm#moulage")); }
void TForm1::SpeedButton94Click() { OpenHelpPage(QStringLiteral("/aide/outil_dessin.htm#accessoires")); }
void TForm1::sSpeedButton16610Click() { OpenHelpPage(QStringLiteral("/aide/outil_dessin.htm#historique")); }
void TForm1::SpeedButton167_hClick() { OpenHelpPage(QStringLiteral("/aide/outil_dessin.htm#vues")); }
void TForm1::SpeedButton167_formaClick() { OpenHelpPage(QStringLiteral("/aide/outil_dessin.htm#formes")); }

void TForm1::Dmovido1Click()
{
    if (Canvas.DrawingEdited)
        markProjectModified();
    if (Projects.ProjectModified)
        SaveProjectIfModified();   // Cancel ends the command
    links::openOrSay(VideoPageAddress());
}

void TForm1::EmailCOUTURALINE1Click()
{
    platform::setCurrentFolder(DataRootFolder());
    CommitPendingOverlays();
    CommitAndRedrawText();
    if (Canvas.DrawingEdited)
        markProjectModified();
    if (Projects.ProjectModified)
        SaveProjectIfModified();
    links::openOrSay(site(ProductSiteAddress));
}

void TForm1::DemandedinfromationEmail1Click() { links::openOrSay(ContactMailAddress()); }

void TForm1::AproposdeQz81Click() { ShowAboutBox(); }

// ---- examples panel

namespace {

// The examples panel's own title, installation steps and note, below its
// close button and its two download links; their texts follow the
// interface language.
void buildExamplesPanel(QFrame* panel)
{
    if (panel->findChild<QLabel*>(QString::fromLatin1(translations::ExamplesTitleName)))
        return;
    auto* title = new QLabel(panel);
    title->setObjectName(QString::fromLatin1(translations::ExamplesTitleName));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(62, 6, 317, 24);
    auto* steps = new QLabel(panel);
    steps->setObjectName(QString::fromLatin1(translations::ExamplesStepsName));
    steps->setWordWrap(true);
    steps->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    steps->setGeometry(6, 84, 373, 88);
    auto* note = new QPlainTextEdit(panel);
    note->setObjectName(QString::fromLatin1(translations::ExamplesNoteName));
    note->setReadOnly(true);
    note->setGeometry(6, 178, 373, 226);
}

} // namespace

void TForm1::TelechargerClick()
{
    buildExamplesPanel(sPanel88);
    translations::ApplyExamplesPanelTexts(sPanel88, Shell.LanguageId);
    sPanel88->resize(385, 410);
    ShowPanelInFront(sPanel88);
}

void TForm1::Downloadtheexamples1Click() { TelechargerClick(); }

void TForm1::sSpeedButton128_fermerClick() { sPanel88->hide(); }

// ---- lessons panel

void TForm1::ValiderdessinClick()
{
    // The lessons are named in the interface language; the one chosen stays.
    const QStringList names = translations::Message("links.lesson.names").split(QLatin1Char('\n'));
    for (int i = 0; i < std::min(ComboBox_lesson->count(), int(names.size())); ++i)
        ComboBox_lesson->setItemText(i, names[i]);
    // As wide as designed and as tall as its controls.
    constexpr int Width = 202;
    sPanel16->setGeometry(ScrollBox5->width() - 230, 50, Width, sizeHoldingControls(sPanel16, {Width, 0}).height());
    ShowPanelInFront(sPanel16);
}

void TForm1::sPanel16MouseDown(Qt::MouseButton, int x, int y) { StartPanelDrag(x, y); }

void TForm1::sPanel16MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    MovePanelDrag(sPanel16, buttons & Qt::LeftButton, x, y);
}

void TForm1::sPanel16MouseUp(Qt::MouseButton, int, int) { ClosePanelAfterClick(sPanel16); }

void TForm1::sPanel16DblClick() { sPanel16->hide(); }
void TForm1::SpeedButton508Click() { sPanel16->hide(); }

namespace {

// The lesson instructions in English, French and Italian one after the
// other, led by the interface language's own where it is another,
// naming the lesson panel's buttons and mask box by the captions they show.
QString lessonInstructions(const QString& mask, const QString& clean, const QString& test, const QString& record)
{
    using translations::Language;
    QList<Language> languages{Language::English, Language::French, Language::Italian};
    if (!languages.contains(Shell.LanguageId))
        languages.prepend(Shell.LanguageId);
    QStringList parts;
    for (const Language language : languages)
        parts << translations::Message("links.lesson.instructions", language)
                     .arg(clean.trimmed(), test.trimmed(), record.trimmed(), mask.trimmed());
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace

void TForm1::SpeedButton507Click()
{
    sPanel17->setGeometry(232, 64, 480, 600);
    // The instructions fill the panel under its close button.
    auto* instructions = sPanel17->findChild<QPlainTextEdit*>(QStringLiteral("LessonInstructions"));
    if (!instructions) {
        instructions = new QPlainTextEdit(sPanel17);
        instructions->setObjectName(QStringLiteral("LessonInstructions"));
        instructions->setReadOnly(true);
        instructions->setGeometry(6, 36, 468, 558);
    }
    instructions->setPlainText(
        lessonInstructions(sCheckBox2->text(), sSpeedButton17->text(), sSpeedButton260->text(), sSpeedButton270->text()));
    ShowPanelInFront(sPanel17);
}

void TForm1::sSpeedButton280Click() { sPanel17->hide(); }

// The masks lie in the data root, where the first start put them: the
// lesson list and the "Masque" box read them there.
void TForm1::LoadLessonMask()
{
    const int lesson = ComboBox_lesson->currentIndex();
    if (lesson < 0 || lesson >= LessonMaskCount)
        return;
    const QString masks = platform::findCaseInsensitive(DataRootFolder() + u'/' + QLatin1String(LessonMaskFolder));
    platform::setCurrentFolder(masks);
    const QString file = platform::findCaseInsensitive(masks + u'/' + lessonMaskFileName(lesson + 1));
    const QImage mask = QFileInfo(file).isFile() ? platform::loadPicture(file) : QImage();
    if (mask.isNull()) {
        LessonMaskShown = -1;
        platform::messageBox(translations::Message("links.lesson.mask_missing"),
                             translations::Message("links.lesson.mask_missing.title"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    Image_mannnequin->setPicture(mask);
    LessonMaskShown = lesson;
    if (MannequinUnderlayImage)
        MannequinUnderlayImage->setPicture(Image_mannnequin->Picture());
}

void TForm1::ComboBox_lessonChange()
{
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    {
        // The box checked here loads nothing itself: the mask is loaded
        // (or told missing) once, below.
        const QSignalBlocker quiet(sCheckBox2);
        sCheckBox2->setChecked(true);
    }
    LoadLessonMask();
    markProjectModified();
    ScrollBox5->setFocus();
    const bool selected = ComboBox_lesson->currentIndex() >= 0;
    sSpeedButton260->setEnabled(selected);
    sSpeedButton17->setEnabled(selected && sCheckBox2->isChecked());
    platform::setCurrentFolder(DataRootFolder());
    Image1->setTransparent(true);
}

void TForm1::sCheckBox2Click()
{
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    if (sCheckBox2->isChecked()) {
        LoadLessonMask();
    } else {
        TCanvas& canvas = Image_mannnequin->Picture().Canvas();
        canvas.Brush.SetStyle(bsSolid);
        canvas.Brush.SetColor(White);
        canvas.FillRect(TRect(0, 0, 2000, 2000));
        Image_mannnequin->Refresh();
        LessonMaskShown = -1;
    }
    if (MannequinUnderlayImage)
        MannequinUnderlayImage->setPicture(Image_mannnequin->Picture());
}

void TForm1::LessonZoomToOne()
{
    if (Canvas.ZoomFactor > 1) {
        Canvas.ZoomFactor = 2;
        SpeedButton39Click();
    }
}

namespace {

// Whether the mask holds a drawing (a pixel that is not white) in the
// lessons' area.
bool maskHoldsADrawing(const TCanvas& mask)
{
    for (int y = 0; y < LessonAreaHeight; ++y)
        for (int x = 0; x < LessonAreaWidth; ++x)
            if (mask.GetPixel(x, y) != White)
                return true;
    return false;
}

} // namespace

bool TForm1::LessonMaskReady()
{
    if (!sCheckBox2->isChecked())
        sCheckBox2->setChecked(true);
    const int lesson = ComboBox_lesson->currentIndex();
    const bool shown = lesson >= 0 && LessonMaskShown == lesson;
    if (shown && maskHoldsADrawing(Image_mannnequin->Picture().Canvas()))
        return true;
    // Without a mask there is nothing to reproduce: no score, no recording.
    sSpeedButton270->setEnabled(false);
    sLabel4->setText(QStringLiteral("0 %"));
    tellInLanguage(shown ? "links.lesson.blank_mask" : "links.lesson.no_mask");
    return false;
}

bool TForm1::CleanOutsideLessonMask()
{
    if (!LessonMaskReady())
        return false;
    LessonZoomToOne();
    Image1->Refresh();
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(850);
    ProgressBar1->setVisible(true);
    const TCanvas& mask = Image_mannnequin->Picture().Canvas();
    TCanvas& drawing = Image1->Picture().Canvas();
    {
        ProgressSteps progress(ProgressBar1);
        for (int y = 0; y < LessonAreaHeight; ++y) {
            for (int x = 0; x < LessonAreaWidth; ++x)
                if (mask.GetPixel(x, y) == White && drawing.GetPixel(x, y) != White)
                    drawing.SetPixel(x, y, White);
            progress.step();
        }
    }
    ProgressBar1->setVisible(false);
    Image1->Refresh();
    return true;
}

void TForm1::sSpeedButton17Click() { CleanOutsideLessonMask(); }

void TForm1::sSpeedButton260Click()
{
    LessonZoomToOne();
    Image1->Refresh();
    sSpeedButton270->setEnabled(false);
    if (!LessonMaskReady())
        return;

    if (tellInLanguage("links.lesson.test_question", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!CleanOutsideLessonMask())
        return;

    // The mask holds a drawing: the counters start at 0 and the mask's at 1
    // at least.
    float covered = 0;
    float maskPixels = 0;
    const TCanvas& mask = Image_mannnequin->Picture().Canvas();
    const TCanvas& drawing = Image1->Picture().Canvas();
    {
        ProgressSteps progress(ProgressBar1);
        for (int y = 0; y < LessonAreaHeight; ++y) {
            for (int x = 0; x < LessonAreaWidth; ++x) {
                if (mask.GetPixel(x, y) != White) {
                    maskPixels += 1;
                    if (drawing.GetPixel(x, y) != White)
                        covered += 1;
                }
            }
            progress.step();
        }
    }
    ProgressBar1->setVisible(false);
    if (covered < 1)
        covered = 1;
    const int score = int(covered / maskPixels * 100);
    sLabel4->setText(translations::Message("links.lesson.score").arg(score));
    sSpeedButton270->setEnabled(score > 75);
}

void TForm1::sSpeedButton270Click()
{
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    const int lesson = ComboBox_lesson->currentIndex();
    if (lesson >= 0 && lesson <= 2)
        links::openOrSay(CoursePageAddress(lesson + 1));
}

// ---- connections

void TForm1::ConnectLaunchersAndHelp()
{
    // The examples panel's links: each opens its own address.
    whenFormWired(FormId::sPanel88, [this] {
        connect(sWebLabel4, &QLabel::linkActivated, this, [] { links::openOrSay(ExamplesDownloadAddress(0)); });
        connect(sWebLabel5, &QLabel::linkActivated, this, [] { links::openOrSay(ExamplesDownloadAddress(1)); });
    });

    // The lesson panel's own mouse events have no signal: a forwarder reports
    // them.
    auto* lessonPanelMouse = new MouseForwarder(
        this, {[this](QWidget*, Qt::MouseButton b, QPoint at) { sPanel16MouseDown(b, at.x(), at.y()); },
               [this](QWidget*, Qt::MouseButtons held, QPoint at) { sPanel16MouseMove(held, at.x(), at.y()); },
               [this](QWidget*, Qt::MouseButton b, QPoint at) { sPanel16MouseUp(b, at.x(), at.y()); },
               [this](QWidget*) { sPanel16DblClick(); }});
    whenFormWired(FormId::sPanel16, [this, lessonPanelMouse] {
        // Lessons panel: the three lessons, none selected, the mask shown;
        // "Enregistrement" waits for a passed test.
        if (ComboBox_lesson->count() == 0) {
            const QSignalBlocker quiet(ComboBox_lesson);
            // Named as a start names them; the panel names them in the
            // interface language when it opens.
            ComboBox_lesson->addItems(translations::Message("links.lesson.names", translations::Language::French)
                                          .split(QLatin1Char('\n')));
            ComboBox_lesson->setCurrentIndex(-1);
        }
        sSpeedButton270->setEnabled(false);
        {
            const QSignalBlocker quiet(sCheckBox2);   // the start state is no click
            sCheckBox2->setChecked(true);
        }
        lessonPanelMouse->watch(sPanel16);
    });
}
