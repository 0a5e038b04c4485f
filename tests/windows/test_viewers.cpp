// The large picture view, the canvas viewer, the help window and the About
// box: sizes, size rules and texts in each interface language.

#include "outside/web_view.h"
#include "platform/bitmap.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "windows/about_box.h"
#include "windows/canvas_viewer.h"
#include "windows/help_window.h"
#include "windows/picture_view.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

using translations::Language;

namespace {

// A picture whose left half is red and right half blue, so that a stretch
// shows where each half lands.
TBitmap halves(int width, int height)
{
    TBitmap picture(width, height);
    QPainter painter(&picture.image());
    // The right half starts at width / 2 and spans width - width / 2 columns, so an odd width such
    // as 21 gives 10 red and 11 blue columns with no gap between them.
    painter.fillRect(0, 0, width / 2, height, QColor(255, 0, 0));
    painter.fillRect(width / 2, 0, width - width / 2, height, QColor(0, 0, 255));
    return picture;
}

// Reads one pixel of the bitmap held by the image control, in the bitmap's own coordinates.
QRgb pixel(const TImage& image, int x, int y)
{
    return image.Picture().image().pixel(x, y);
}

} // namespace

TEST(LargePictureView, StretchesEveryPictureTo413By582)
{
    // A portrait page larger than the view and a small square are both checked, so the fixed size
    // must hold whether the picture shrinks or grows.
    for (const QSize size : {QSize(827, 1170), QSize(200, 200)}) {
        TForm3 view(halves(size.width(), size.height()), Language::English);
        const TBitmap& shown = view.Image->Picture();
        // The input width streamed after the check names the case that failed.
        EXPECT_EQ(shown.Width(), LargeViewWidth) << size.width();
        EXPECT_EQ(shown.Height(), LargeViewHeight) << size.width();
        // The proportions are not kept: each half fills half the width,
        // from the top to the bottom.
        EXPECT_EQ(qRed(pixel(*view.Image, 10, 5)), 255);
        // In a 413-wide view, x = 10 lies in the red half and x = 400 in the blue half. Rows 5 and
        // 575 of 582 are near the top and bottom, so each half must reach both edges.
        EXPECT_EQ(qRed(pixel(*view.Image, 10, 575)), 255);
        EXPECT_EQ(qBlue(pixel(*view.Image, 400, 5)), 255);
        EXPECT_EQ(qBlue(pixel(*view.Image, 400, 575)), 255);
    }
}

TEST(LargePictureView, TitleAndCloseButtonSpeakTheInterfaceLanguage)
{
    // Each row pairs a language with the window title, close caption and tooltip it should show.
    // The Italian texts keep their surrounding spaces, and the comparison is exact to the space.
    const struct {
        Language language;
        const char* title;
        const char* caption;
        const char* hint;
    } cases[] = {
        {Language::French, "Fenêtre de visualisation des mémorisations", "Fermer", "Fermer cette fenêtre"},
        {Language::English, "Memo viewing window", "Close", "Close this window"},
        {Language::Italian, "Finestra di visualizzazione delle memorizzazioni", " Chiudere ", " Chiudere questa finestra "},
        {Language::German, "Ansichtsfenster der Memos", "Schließen", "Dieses Fenster schließen"},
        {Language::Spanish, "Ventana de visualización de las memorizaciones", "Cerrar", "Cerrar esta ventana"},
    };
    for (const auto& c : cases) {
        TForm3 view(halves(20, 20), c.language);
        // fromUtf8 is needed because the expected texts hold accented characters written as UTF-8
        // in the source.
        EXPECT_EQ(view.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(view.SpeedButton1->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(view.SpeedButton1->toolTip(), QString::fromUtf8(c.hint));
    }
}

TEST(CanvasViewer, SizeRulesOfTheSizeButton)
{
    // Each row gives the picture size, the image size on opening, whether the first click turns
    // stretching on, and the image size after the first and second clicks.
    const struct {
        QSize picture;
        QSize opened;
        bool stretchedAfterFirst;
        QSize afterFirst;
        QSize afterSecond;
    } cases[] = {
        // Natural size with scroll bars, fitted, natural again.
        {{1654, 2339}, {1654, 2339}, true, {830, 614}, {1654, 2339}},
        // Clipped to the designed area, then whole in the fitted area; further
        // clicks change nothing.
        {{600, 500}, {458, 430}, false, {830, 614}, {830, 614}},
        // Wide only: natural width, designed height; fitted; then the width
        // comes back and the height stays the fitted one.
        {{900, 500}, {900, 430}, true, {830, 614}, {900, 614}},
    };
    for (const auto& c : cases) {
        const int w = c.picture.width();
        const int h = c.picture.height();
        // The two numbers after the file name are what the size labels show, as the next test
        // confirms; here they match the bitmap.
        TForm13 viewer(halves(w, h), QStringLiteral("canvas7.BMP"), w, h, Language::French);
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("canvas7.BMP"));
        // The rows follow no simple smaller-of rule. 1654 x 2339 opens at its natural size, 600 x
        // 500 is clipped to 458 x 430, and 900 x 500 keeps its width but takes the designed height
        // of 430.
        EXPECT_EQ(viewer.Image1->size(), c.opened) << w;
        EXPECT_FALSE(viewer.Image1->Stretch());
        viewer.SpeedButton47->Click();
        EXPECT_EQ(viewer.Image1->size(), c.afterFirst) << w;
        // Only the first and third rows turn stretching on. The 600 x 500 row reaches 830 x 614
        // without it.
        EXPECT_EQ(viewer.Image1->Stretch(), c.stretchedAfterFirst) << w;
        viewer.SpeedButton47->Click();
        // After the second click stretching is off in every row. The size returns to the natural
        // one, stays fitted, or, in the third row, mixes the natural width with the fitted height.
        EXPECT_EQ(viewer.Image1->size(), c.afterSecond) << w;
        EXPECT_FALSE(viewer.Image1->Stretch()) << w;
    }
}

TEST(CanvasViewer, SizeLabelsAndCloseButtonByLanguage)
{
    // These arrays are indexed by LanguageIndex, so their order must follow that function's
    // numbering of the languages.
    const char* const close[] = {"Fermer", "Close", " Chiudere ", "Schließen", "Cerrar"};
    const char* const format[] = {"Format du canevas : ", "Canvas size : ", "Formato del canovaccio : ",
                                  "Format der Leinwand : ", "Formato del lienzo : "};
    for (const Language language : translations::Languages) {
        TForm13 viewer(halves(900, 500), QStringLiteral("tissage3.BMP"), 900, 500, language);
        EXPECT_EQ(viewer.Label1->text(), QString::fromUtf8(format[translations::LanguageIndex(language)]));
        // The name and the number sit in separate labels. Joining them pins only the combined
        // text, not where the split falls.
        EXPECT_EQ(viewer.Label2->text() + viewer.Label3->text(), QStringLiteral("X = 900"));
        // In the Y line Label6 comes before Label5, the reverse of their numbering.
        EXPECT_EQ(viewer.Label6->text() + viewer.Label5->text(), QStringLiteral("Y = 500"));
        EXPECT_EQ(viewer.SpeedButton1->Caption(), QString::fromUtf8(close[translations::LanguageIndex(language)]));
    }
}

// Seen on screen: "Format du canevas : " was cut to "Format du canev" under
// "X = ", its designed width being too narrow for the interface font.
TEST(CanvasViewer, SizeLineShowsEveryTextWholeAndApart)
{
    // The second size has five-digit numbers, so the widest size labels are measured too.
    for (const QSize size : {QSize(827, 1170), QSize(16540, 23390)}) {
        // The bitmap stays 600 x 500 while the shown size varies, so only the label texts change
        // between the two passes.
        TForm13 viewer(halves(600, 500), QStringLiteral("canvas1.BMP"), size.width(), size.height(), Language::French);
        // Listed in their left-to-right order on the size line, which the neighbour check below
        // relies on.
        const QWidget* line[] = {viewer.Label1, viewer.Label2, viewer.Label3, viewer.Label4,
                                 viewer.Label6, viewer.Label5, viewer.SpeedButton47};
        for (const QWidget* control : line) {
            if (const auto* label = qobject_cast<const QLabel*>(control)) {
                // A label at least as wide as its text's advance in its own font shows that text
                // uncut.
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << label->objectName().toStdString() << " " << label->text().toStdString();
            }
            // geometry() is in the viewer's coordinates, so contains() checks that no control runs
            // past the window.
            EXPECT_TRUE(viewer.rect().contains(control->geometry())) << control->objectName().toStdString();
        }
        // right() is inclusive, hence the + 1: each control must start at or after the column
        // following its left neighbour's last one, so neighbours never overlap.
        for (std::size_t k = 1; k < std::size(line); ++k)
            EXPECT_GE(line[k]->x(), line[k - 1]->geometry().right() + 1) << line[k]->objectName().toStdString();
        // The size button must also end before the close button begins.
        EXPECT_LT(viewer.SpeedButton47->geometry().right(), viewer.SpeedButton1->x());
    }
}

TEST(HelpWindow, RecordsTheAddressOfEachTopicThroughItsSeam)
{
    QStringList recorded;
    // The previous recorder is kept and put back at the end, so later tests find the seam as it
    // was.
    const auto previous = outside::setNavigationRecorder([&](const QString& address) { recorded << address; });
    const QString index = TForm1::HelpPageAddress(QStringLiteral("/aide/index.html"));
    const struct {
        int topic;
        QString address;
    } cases[] = {
        {help_topic::Index, index},
        // The commands' topic shows the help index rather than a blank view.
        {help_topic::FromCommand, index},
        {help_topic::PatternMeasures, TForm1::HelpPageAddress(QStringLiteral("/aide/outil_patron.htm#mesureP"))},
        {help_topic::PatternExamples, TForm1::HelpPageAddress(QStringLiteral("/exemples_patron.html"))},
        {7, QString()},
    };
    // Clearing before each case means each construction must record exactly one address. For topic
    // 7 that one address is expected to be empty.
    for (const auto& c : cases) {
        recorded.clear();
        TForm12 help(c.topic);
        EXPECT_EQ(recorded, QStringList{c.address}) << c.topic;
    }
    // The title and the menu speak the interface language.
    const struct {
        Language language;
        const char* title;
        const char* close;
    } languages[] = {{Language::French, "Aide LOOKBOOK", "Fermer"}, {Language::English, "Help LOOKBOOK", "Close"}, {Language::Italian, "Guida LOOKBOOK", "Chiudi"},
                     {Language::German, "Hilfe LOOKBOOK", "Schließen"}, {Language::Spanish, "Ayuda LOOKBOOK", "Cerrar"}};
    for (const auto& l : languages) {
        // TForm12 takes no language argument, so the shared interface language is set before each
        // construction.
        setInterfaceLanguage(l.language);
        TForm12 help(help_topic::FromCommand);
        EXPECT_EQ(help.windowTitle(), QString::fromUtf8(l.title));
        EXPECT_EQ(help.Close1->text(), QString::fromUtf8(l.close));
    }
    // Restores French as the shared interface language once the loop has changed it.
    setInterfaceLanguage(Language::French);
    outside::setNavigationRecorder(previous);
}

TEST(HelpWindow, ShowsTheProgramsOwnHelpPages)
{
    TForm12 help(help_topic::FromCommand);
    // The index comes with the program and links to the other pages.
    EXPECT_FALSE(help.CppWebBrowser1->toPlainText().trimmed().isEmpty());
    // The qrc scheme means the page comes from the program's Qt resources, not from disk or the
    // network.
    EXPECT_EQ(help.CppWebBrowser1->source().scheme(), QStringLiteral("qrc"));
    // An address outside the help site, or leaving its folder, shows
    // nothing.
    EXPECT_TRUE(help.CppWebBrowser1->localPage(QStringLiteral("https://example.org/aide/index.html")).isEmpty());
    // A path climbing out of the folder with /../ must be refused just like a foreign host.
    EXPECT_TRUE(help.CppWebBrowser1->localPage(TForm1::HelpPageAddress(QStringLiteral("/../help.qrc"))).isEmpty());
    // The first page carries a #mesureP fragment and must still resolve to a page.
    for (const char* page : {"/aide/outil_patron.htm#mesureP", "/exemples_patron.html", "/aide/outil_dessin.htm"})
        EXPECT_FALSE(help.CppWebBrowser1->localPage(TForm1::HelpPageAddress(QString::fromLatin1(page))).isEmpty())
            << page;

    help.show();
    // Triggering the menu action must hide the window that show() made visible just before.
    help.Close1->trigger();
    EXPECT_FALSE(help.isVisible());
}

TEST(AboutBox, TextsSpeakTheInterfaceLanguage)
{
    // French and English as the design gives them; each other language in
    // its own words.
    const struct {
        Language language;
        const char* title;
        const char* modules;
        const char* label3;
        const char* label9;
        const char* close;
    } cases[] = {
        {Language::French, "A propos de COUTURALINE 2024", "Modules installés :",
         "Qz2024 est l'outil principal de dessin, il permet la création de vêtements  et de mannequins personnels "
         "réutilisables dans la création d'habillage.",
         "- Outil de création des canevas.", "Fermer"},
        {Language::English, "About of COUTURALINE Qz2024", "Installed Modules :",
         "Qz2024 is the main tool of drawing, he permits the creation of clothes and reusable personal model in the "
         "creation of dressing. ",
         "- Tool of creation of canvases. ", "Close"},
        {Language::Italian, "Informazioni su COUTURALINE 2024", "Moduli installati :", nullptr, "- Strumento di creazione dei canovacci.",
         " Chiudere "},
        {Language::German, "Über COUTURALINE 2024", "Installierte Module :", nullptr, "- Werkzeug zum Erstellen von Leinwänden.",
         "Schließen"},
        {Language::Spanish, "Acerca de COUTURALINE 2024", "Módulos instalados :", nullptr, "- Herramienta de creación de lienzos.",
         "Cerrar"},
    };
    // Gathers one joined introduction per language, from the first opening only, for the
    // uniqueness check at the end.
    QStringList introductions;
    for (const auto& c : cases) {
        // Opened twice: the same texts each time.
        for (int opening = 0; opening < 2; ++opening) {
            // Each opening builds a fresh TForm7, so equal texts on the second opening show that
            // the first left nothing behind.
            TForm7 about(c.language);
            EXPECT_EQ(about.windowTitle(), QString::fromUtf8(c.title));
            EXPECT_EQ(about.Label1->text(), QStringLiteral("COUTURALINE 2024 v3"));
            EXPECT_EQ(about.Label13->text(), QStringLiteral("3/11/2024"));
            EXPECT_EQ(about.Label16->text(), QString::fromUtf8(c.modules));
            // Only French and English pin Label3. The other rows give nullptr and rely on the
            // closing uniqueness check instead.
            if (c.label3) {
                EXPECT_EQ(about.Label3->text(), QString::fromUtf8(c.label3));
            }
            EXPECT_EQ(about.Label9->text(), QString::fromUtf8(c.label9));
            EXPECT_EQ(about.SpeedButton1->Caption(), QString::fromUtf8(c.close));
            // The version line is the same in every language.
            EXPECT_EQ(about.Label5->text(), QStringLiteral("Version 2024  (Compet)"));
            EXPECT_FALSE(about.Label11->text().isEmpty());
            // The logo's bitmap is 81 pixels wide in every language.
            EXPECT_EQ(about.Image1->Picture().Width(), 81);
            if (opening == 0)
                introductions << about.Label2->text() + about.Label3->text() + about.Label11->text();
        }
    }
    // No language shows another's introduction or foot line.
    EXPECT_EQ(QSet<QString>(introductions.begin(), introductions.end()).size(), 5);
}
