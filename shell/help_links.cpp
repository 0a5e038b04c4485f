// Help pages, web links, the contact message, the examples panel and the
// drawing-validation lessons.
#include "shell/TForm1.h"

#include "platform/mouse_forwarder.h"

#include "banks/bank_scan.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/progress_steps.h"
#include "platform/process.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/Qz6.h"
#include "shell/panel_size.h"
#include "shell/state_records.h"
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

namespace {

QString site(const char* address)
{
    return QString::fromLatin1(address);
}

// The titles of the program's own messages here, by interface language.
constexpr const char* HelpMessageTitles[] = {"Message de Couturaline", " Message of Couturaline",
                                             "Messaggio di Couturaline", "Nachricht von Couturaline",
                                             "Mensaje de Couturaline"};

int helpLanguage()
{
    return Shell.LanguageId >= 0 && Shell.LanguageId <= 4 ? Shell.LanguageId : 0;
}

// A message of the five languages' `texts`, with the program's title.
int tellInLanguage(const char* const (&texts)[5], unsigned flags = MB_OK | MB_ICONINFORMATION)
{
    const int language = helpLanguage();
    return platform::messageBox(QString::fromUtf8(texts[language]), QString::fromUtf8(HelpMessageTitles[language]),
                                flags);
}

constexpr const char* OnlineHelpUnavailable[] = {
    "L'aide en ligne n'a pas pu être ouverte dans votre navigateur web.\n"
    "L'aide fournie avec Couturaline s'affiche à la place.\n",
    "The online help could not be opened in your web browser.\n"
    "The help supplied with Couturaline is shown instead.\n",
    "Non è stato possibile aprire la guida in linea nel vostro browser web.\n"
    "Al suo posto viene mostrata la guida fornita con Couturaline.\n",
    "Die Online-Hilfe konnte nicht in Ihrem Webbrowser geöffnet werden.\n"
    "Stattdessen wird die mit Couturaline gelieferte Hilfe angezeigt.\n",
    "No se ha podido abrir la ayuda en línea en su navegador web.\n"
    "En su lugar se muestra la ayuda incluida con Couturaline.\n",
};

constexpr const char* NoLessonMaskShown[] = {
    "Aucun masque de leçon n'est affiché : le dessin ne peut pas être testé.\n"
    "Choisissez une leçon dont le masque est présent.\n",
    "No lesson mask is shown: the drawing cannot be tested.\nChoose a lesson whose mask is present.\n",
    "Nessuna maschera di lezione è visualizzata: il disegno non può essere verificato.\n"
    "Scegliete una lezione la cui maschera è presente.\n",
    "Es wird keine Lektionsmaske angezeigt: Die Zeichnung kann nicht geprüft werden.\n"
    "Wählen Sie eine Lektion, deren Maske vorhanden ist.\n",
    "No se muestra ninguna máscara de lección: el dibujo no se puede comprobar.\n"
    "Elija una lección cuya máscara esté presente.\n",
};

constexpr const char* BlankLessonMask[] = {
    "Le masque de cette leçon est vide : le dessin ne peut pas être testé.\n",
    "This lesson's mask is blank: the drawing cannot be tested.\n",
    "La maschera di questa lezione è vuota: il disegno non può essere verificato.\n",
    "Die Maske dieser Lektion ist leer: Die Zeichnung kann nicht geprüft werden.\n",
    "La máscara de esta lección está vacía: el dibujo no se puede comprobar.\n",
};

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

void TForm1::OpenHelpPage(const QString& pathAndAnchor)
{
    const QString address = HelpPageAddress(pathAndAnchor);
    if (platform::openUrl(address))
        return;
    tellInLanguage(OnlineHelpUnavailable);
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
    if (Canvas.DrawingEdited != 0)
        Shell.ProjectModified = 1;
    if (Shell.ProjectModified != 0)
        SaveProjectIfModified();   // Cancel ends the command
    platform::openUrl(VideoPageAddress());
}

void TForm1::EmailCOUTURALINE1Click()
{
    platform::setCurrentFolder(DataRootFolder());
    CommitPendingOverlays();
    CommitAndRedrawText();
    if (Canvas.DrawingEdited != 0)
        Shell.ProjectModified = 1;
    if (Shell.ProjectModified != 0)
        SaveProjectIfModified();
    platform::openUrl(site(ProductSiteAddress));
}

void TForm1::DemandedinfromationEmail1Click() { platform::openUrl(ContactMailAddress()); }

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

// The lesson instructions, in English, French and Italian one after the
// other, naming the lesson panel's buttons and mask box by the captions
// they show.
QString lessonInstructions(const QString& mask, const QString& clean, const QString& test, const QString& record)
{
    const char* const texts[] = {
        "Validation of drawings\n"
        "1. Choose a lesson in the list: its model drawing shows under the page as a mask (\"%4\").\n"
        "2. Draw over the mask.\n"
        "3. \"%1\" erases what lies outside the mask.\n"
        "4. \"%2\" cleans the drawing, then tells how much of the mask your drawing covers.\n"
        "5. Above 75 %, \"%3\" opens the course page to record the lesson.",
        "Validation des dessins\n"
        "1. Choisissez une leçon dans la liste : son dessin modèle apparaît sous la page comme un masque "
        "(\"%4\").\n"
        "2. Dessinez sur le masque.\n"
        "3. \"%1\" efface ce qui déborde du masque.\n"
        "4. \"%2\" nettoie le dessin, puis indique la part du masque que votre dessin couvre.\n"
        "5. Au-delà de 75 %, \"%3\" ouvre la page du cours pour enregistrer la leçon.",
        "Convalida dei disegni\n"
        "1. Scegliete una lezione nella lista: il suo disegno modello appare sotto la pagina come maschera "
        "(\"%4\").\n"
        "2. Disegnate sulla maschera.\n"
        "3. \"%1\" cancella ciò che esce dalla maschera.\n"
        "4. \"%2\" pulisce il disegno, poi indica quanta parte della maschera copre il vostro disegno.\n"
        "5. Oltre il 75 %, \"%3\" apre la pagina del corso per registrare la lezione.",
    };
    QStringList parts;
    for (const char* text : texts)
        parts << QString::fromUtf8(text).arg(clean.trimmed(), test.trimmed(), record.trimmed(), mask.trimmed());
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

void TForm1::LoadLessonMask(const QString& folder)
{
    const int lesson = ComboBox_lesson->currentIndex();
    if (lesson < 0 || lesson > 2)
        return;
    const QString masks = platform::findCaseInsensitive(folder + QStringLiteral("/masques"));
    platform::setCurrentFolder(masks);
    const QString file =
        platform::findCaseInsensitive(masks + QStringLiteral("/masque%1.bmp").arg(lesson + 1));
    const QImage mask = QFileInfo(file).isFile() ? platform::loadPicture(file) : QImage();
    if (mask.isNull()) {
        LessonMaskShown = -1;
        platform::messageBox(QStringLiteral("file not found!\n"), QStringLiteral("Information de COUTURALINE"),
                             MB_OK | MB_ICONINFORMATION);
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
    sCheckBox2->setChecked(true);
    LoadLessonMask(DataRootFolder());
    Shell.ProjectModified = 1;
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
        LoadLessonMask(QString::fromUtf8(Shell.InstallFolder));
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
    tellInLanguage(shown ? BlankLessonMask : NoLessonMaskShown);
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

    static const char* const questions[] = {
        "Avant d'effectuer le test de validation,\n Couturaline doit procéder à un nettoyage du "
        "dessin.\nVoulez vous procéder à ce test de validation ?",
        "Before doing the test of validation, \n Couturaline must proceed to a cleaning of the drawing. "
        "\nDo you want to proceed to this test of validation ?",
        "Prima di effettuare il test di convalida,\n Couturaline deve procedere a una pulizia del "
        "disegno.\nVolete procedere a questo test di convalida ?",
        "Vor dem Validierungstest,\n muss Couturaline die Zeichnung bereinigen.\nWollen Sie diesen "
        "Validierungstest durchführen ?",
        "Antes de efectuar la prueba de validación,\n Couturaline debe proceder a una limpieza del "
        "dibujo.\n¿Quiere proceder a esta prueba de validación ?",
    };
    if (tellInLanguage(questions, MB_YESNO | MB_ICONQUESTION) != IDYES)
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
    sLabel4->setText(QString::number(score) + QStringLiteral(" % de réussi)"));
    sSpeedButton270->setEnabled(score > 75);
}

void TForm1::sSpeedButton270Click()
{
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    const int lesson = ComboBox_lesson->currentIndex();
    if (lesson >= 0 && lesson <= 2)
        platform::openUrl(CoursePageAddress(lesson + 1));
}

// ---- connections

void TForm1::ConnectLaunchersAndHelp()
{
    // The examples panel's links: each opens its own address.
    whenFormWired(FormId::sPanel88, [this] {
        connect(sWebLabel4, &QLabel::linkActivated, this, [] { platform::openUrl(ExamplesDownloadAddress(0)); });
        connect(sWebLabel5, &QLabel::linkActivated, this, [] { platform::openUrl(ExamplesDownloadAddress(1)); });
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
            ComboBox_lesson->addItems({QStringLiteral("Dessin N°1"), QStringLiteral("Dessin N°2"),
                                       QStringLiteral("Dessin N°3")});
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
