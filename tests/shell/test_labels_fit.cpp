// Every pane of the main window in each of the five languages: each label
// holds its whole text and no two shown labels lie over one another.

#include "main_window_fixture.h"

#include "support/label_faults.h"
#include "translations/language_test_support.h"

#include <QMenu>
#include <QMenuBar>

using qztest::MainWindowTest;
using LabelsFit = MainWindowTest;

TEST_F(LabelsFit, EveryPaneShowsItsLabelsWholeAndApartInEveryLanguage)
{
    TForm1* form = build();
    form->buildAllForms();
    form->show();
    QList<QWidget*> panes{form->centralWidget()};
    for (int k = 0; k < TForm1::FormCount; ++k) {
        QWidget* pane = form->paneAsItStands(TForm1::FormId(k));
        if (pane && !qobject_cast<QMenu*>(pane) && !qobject_cast<QMenuBar*>(pane) && pane != form)
            panes << pane;
    }
    for (const translations::Language language : translations::Languages) {
        langtest::runLanguage(form, language);
        for (QWidget* pane : panes) {
            const bool wasHidden = pane->isHidden();
            pane->show();
            const QStringList faults = qztest::labelFaults(pane);
            EXPECT_TRUE(faults.isEmpty()) << pane->objectName().toStdString() << " in language " << language << ":\n"
                                          << faults.join('\n').toStdString();
            pane->setHidden(wasHidden);
        }
    }
}

// The banks' counts and names read with their captions ("Quantité 12",
// "Nom : bouton"), and the view label with the view, on one line each, in
// every language: the fabric pane showed its captions in a row of their
// own ("Quantité Quantité Vue :") with the values under them.
TEST_F(LabelsFit, CountsAndNamesStandBesideTheirCaptions)
{
    TForm1* form = build();
    form->show();
    const std::pair<QLabel*, QLabel*> besides[] = {
        {form->Label11, form->Label15}, {form->Label12, form->Label16}, {form->Label47, form->Label46},
        {form->Label13, form->Label10}};
    for (const translations::Language language : translations::Languages) {
        langtest::runLanguage(form, language);
        for (const auto& [caption, value] : besides) {
            const std::string name = caption->objectName().toStdString() + " in language " +
                                     testing::PrintToString(language);
            EXPECT_EQ(caption->parentWidget(), value->parentWidget()) << name;
            EXPECT_EQ(caption->y(), value->y()) << name;
            EXPECT_GT(value->x(), caption->geometry().right()) << name;
            EXPECT_LE(value->x() - caption->geometry().right(), 12) << name;
            EXPECT_LE(caption->sizeHint().width(), caption->width()) << name;
        }
    }
}
