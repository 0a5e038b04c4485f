// The panels of the drawing area that the project commands open (the recall
// panel, the new-project dialog, page setup) stand whole in the view once a
// small project is open, at the window's usual sizes.

#include "projects/project_fixture.h"

#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"

#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

#include <functional>

using qztest::ProjectTest;

namespace {

// What hides a part of `panel`: the view's edges, or a widget that the
// pointer meets before the panel just inside one of its corners.
QStringList hiddenParts(TForm1* form, QWidget* panel)
{
    QStringList faults;
    QWidget* const view = form->ScrollBox5->viewport();
    const QRect inView(view->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0))), panel->size());
    if (!view->rect().contains(inView))
        faults << QStringLiteral("lies at %1,%2 %3 x %4 in a view of %5 x %6")
                      .arg(inView.x())
                      .arg(inView.y())
                      .arg(inView.width())
                      .arg(inView.height())
                      .arg(view->width())
                      .arg(view->height());
    const int right = panel->width() - 3;
    const int bottom = panel->height() - 3;
    for (QPoint corner : {QPoint(2, 2), QPoint(right, 2), QPoint(2, bottom), QPoint(right, bottom)}) {
        QWidget* const met = form->childAt(form->mapFromGlobal(panel->mapToGlobal(corner)));
        if (met != panel && !panel->isAncestorOf(met))
            faults << QStringLiteral("at %1,%2 the pointer meets %3")
                          .arg(corner.x())
                          .arg(corner.y())
                          .arg(met ? met->objectName() : QStringLiteral("nothing"));
    }
    return faults;
}

} // namespace

using PanelsInView = ProjectTest;

TEST_F(PanelsInView, PanelsOpenedOnASmallPageStandWholeInTheView)
{
    struct Case {
        const char* what;
        std::function<QWidget*()> open;   // opens the panel, returns it
        std::function<void()> close;
    };
    const Case cases[] = {
        {"recall panel",
         [this] {
             form->SpeedButton1304Click();
             return form->PageControl1;
         },
         [this] { form->SpeedButton34->click(); }},
        {"new-project dialog",
         [this] {
             form->Nouveau_projet();
             return form->PageControl3;
         },
         [this] { form->SpeedButton13Click(); }},
        {"new-project dialog, backup page",
         [this] {
             form->Nouveau_projet();
             form->SpeedButton56Click();
             return form->PageControl3;
         },
         [this] { form->SpeedButton13Click(); }},
        {"page setup",
         [this] {
             form->Reduction470_650();
             return form->sPanel40;
         },
         [this] { form->Reduction470_650(); }},
    };
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    form->show();
    for (QSize size : {QSize(1600, 1000), QSize(1280, 800)}) {
        qztest::showNormalAt(form, size);
        // A small project is open, looked at through the zoom: the drawing
        // area's page shrinks to what it shows, short of the recall panel's
        // right edge.
        form->Nouveau_projet();
        form->SelectRadio(form->RadioButton10);
        form->SpeedButton23Click();
        for (int level : {2, 1}) {
            form->sTrackBar9->setPosition(level);
            form->sTrackBar9MouseUp();
        }
        ASSERT_EQ(form->Image1->Picture().Width(), 470);
        ASSERT_LT(form->ScrollBox5->widget()->width(), 607 + 522);

        for (const Case& c : cases) {
            QWidget* const panel = c.open();
            ASSERT_TRUE(panel->isVisible()) << c.what;
            const QStringList faults = hiddenParts(form, panel);
            EXPECT_TRUE(faults.isEmpty()) << c.what << " at " << size.width() << " x " << size.height() << ":\n"
                                          << faults.join('\n').toStdString();
            c.close();
            EXPECT_TRUE(panel->isHidden()) << c.what;
        }

        // The recall panel's boxes lie whole under its preview, which keeps
        // the drawing's proportions when the panel is shorter than designed.
        form->SpeedButton1304Click();
        const QRect preview(form->sImage1->mapTo(form->PageControl1, QPoint(0, 0)), form->sImage1->size());
        EXPECT_NEAR(preview.width() * 641.0 / preview.height(), 481.0, 2.0);
        const QRect boxes(form->Panel3->mapTo(form->PageControl1, QPoint(0, 0)), form->Panel3->size());
        EXPECT_GT(boxes.top(), preview.bottom());
        EXPECT_TRUE(form->PageControl1->rect().contains(boxes));
        form->SpeedButton34->click();
    }
}
