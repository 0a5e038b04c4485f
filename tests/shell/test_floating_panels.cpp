// The floating panels in French and in English: every caption they show
// fits its control, no two of their buttons read the same, and their
// controls lie whole on their page, none over another.

#include "main_window_fixture.h"

#include "canvas/canvas_state.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "translations/language_test_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

using qztest::MainWindowTest;

namespace {

// The check boxes and radio buttons of `page` that show no caption and so
// say nothing, but the recall panel's switch of the year list it stands by.
QStringList captionlessChoices(QWidget* page)
{
    QStringList faults;
    for (QAbstractButton* box : page->findChildren<QAbstractButton*>()) {
        if (!qztest::shownWithin(box, page) || box->objectName().isEmpty() || !box->text().isEmpty())
            continue;
        if ((qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box))
            && box->objectName() != QStringLiteral("CheckBox15"))
            faults << box->objectName() + QStringLiteral(" shows no caption");
    }
    return faults;
}

// The captions that two shown buttons of `page` share, but the "All" of
// the traces row and of the groups row of the trace pane, each in its row.
QStringList repeatedButtonCaptions(QWidget* page)
{
    const QSet<QString> eachInItsRow{QStringLiteral("sSpeedButton129_sup"), QStringLiteral("sSpeedButton138_sup")};
    QStringList faults;
    QHash<QString, QString> seen;
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        const QString caption = button->text().trimmed();
        if (caption.isEmpty() || !qztest::shownWithin(button, page))
            continue;
        if (seen.contains(caption) && !(eachInItsRow.contains(seen[caption]) && eachInItsRow.contains(button->objectName())))
            faults << QStringLiteral("%1 and %2 both read \"%3\"").arg(seen[caption], button->objectName(), caption);
        else
            seen.insert(caption, button->objectName());
    }
    return faults;
}

// The pages of a panel: each tab of a page control, or the panel itself.
QList<QWidget*> pagesOf(QWidget* panel)
{
    QList<QWidget*> pages;
    if (auto* tabs = qobject_cast<QTabWidget*>(panel)) {
        for (int i = 0; i < tabs->count(); ++i)
            pages << tabs->widget(i);
    } else {
        pages << panel;
    }
    return pages;
}

} // namespace

using FloatingPanels = MainWindowTest;

TEST_F(FloatingPanels, CaptionsFitAndControlsStandWholeInFrenchAndEnglish)
{
    TForm1* form = build();
    Canvas.MannequinNumber = 0;
    form->show();
    // The floating panels not looked at before, and those whose captions
    // changed with the languages.
    const char* const panels[] = {
        "PageControl1", "PageControl4", "PageControl5", "PageControl6", "PageControl9", "PageControl12",
        "Panel12",      "sPanel9",      "sPanel10",     "sPanel15",     "sPanel16",     "sPanel17",
        "sPanel37",     "sPanel40",     "sPanel53",     "sPanel56",     "sPanel77",     "sPanel80",
        "sPanel83",     "sPanel86",     "sPanel89",     "sPanel90",     "sPanel91",     "sPanel92",
    };
    for (int language : {langtest::French, langtest::English}) {
        langtest::runLanguage(form, language);
        for (const char* name : panels) {
            auto* panel = qobject_cast<QWidget*>(form->ControlNamed(QString::fromLatin1(name)));
            ASSERT_NE(panel, nullptr) << name;
            panel->show();
            for (QWidget* page : pagesOf(panel)) {
                int count = 0;
                QStringList faults = qztest::clippedCaptions(page) + captionlessChoices(page) + repeatedButtonCaptions(page);
                // The memo state label and its value take turns at one place.
                faults += qztest::placementFaults(page, page->rect(), {}, &count, [form](QWidget* a, QWidget* b) {
                    return QSet<QWidget*>{a, b} == QSet<QWidget*>{form->sLabel9, form->sLabel10};
                });
                EXPECT_TRUE(faults.isEmpty())
                    << name << " / " << page->objectName().toStdString() << " in language " << language << ":\n"
                    << faults.join('\n').toStdString();
            }
            panel->hide();
        }
    }
}

// The zone panel's three commands (select the zone, enlarge it, reduce it)
// show three different pictures.
TEST_F(FloatingPanels, TheZonePanelsCommandsShowDifferentPictures)
{
    TForm1* form = build();
    QStringList glyphs;
    for (TSpeedButton* button : {form->SpeedButton9711, form->SpeedButton97111, form->SpeedButton9911}) {
        const QString glyph = button->property("glyphName").toString();
        EXPECT_FALSE(glyph.isEmpty()) << button->objectName().toStdString();
        EXPECT_FALSE(glyphs.contains(glyph)) << button->objectName().toStdString() << " shows " << glyph.toStdString();
        glyphs << glyph;
    }
}

// The enlarged preview of the scrapbook and of the models fills its panel:
// the picture large, the bar with "Close" along the bottom edge, both whole.
TEST_F(FloatingPanels, TheEnlargedPreviewFillsItsPanelAboveItsCloseBar)
{
    TForm1* form = build();
    form->show();
    for (auto open : {&TForm1::SpeedButton1530Click, &TForm1::SpeedButton746Click}) {
        form->sPanel37->hide();
        (form->*open)();
        ASSERT_FALSE(form->sPanel37->isHidden());
        const QRect panel = form->sPanel37->rect();
        const QRect picture = form->Image901->geometry();
        const QRect bar = form->sPanel38->geometry();
        EXPECT_TRUE(panel.contains(picture) && panel.contains(bar));
        EXPECT_GE(picture.width() * 10, panel.width() * 9);
        EXPECT_LE(picture.bottom(), bar.top());
        EXPECT_GE(bar.bottom(), panel.bottom() - 4);
        EXPECT_TRUE(form->sPanel38->rect().contains(form->sSpeedButton160->geometry()));
        int count = 0;
        EXPECT_TRUE(qztest::placementFaults(form->sPanel37, panel, {}, &count).isEmpty());
        form->sSpeedButton160->click();
        EXPECT_TRUE(form->sPanel37->isHidden());
    }
}
