#pragma once
// A main window started in a fresh home whose working year holds the
// collection "Printemps" (selected at start, so no question is asked), with
// helpers to reach the collection's files and to save a project through
// the save-as dialog.

#include "canvas/canvas_state.h"
#include "platform/application.h"
#include "platform/timage.h"
#include "projects/project_state.h"
#include "shell/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "translations/language_tables.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include <functional>

#include <gtest/gtest.h>

namespace qztest {

class ProjectTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        QDir().mkpath(collection());
        ScriptedBoxes noQuestion;
        form = buildWith(noQuestion);
        ASSERT_EQ(form->ListBox3->currentItem()->text(), QStringLiteral("Printemps"));
    }

    static QString year() { return QString::number(QDate::currentDate().year()); }
    // The collection folder, and a file or folder in it.
    QString collection() const
    {
        return dataFile(QStringLiteral("Images/") + year() + QStringLiteral("/Printemps"));
    }
    QString inCollection(const QString& relative) const { return collection() + QLatin1Char('/') + relative; }

    // Marks the page: a filled rectangle of `colour` on Image1 and its 1:1
    // copy, as a tool would leave it.
    void paint(TColor colour, int left = 10, int top = 10, int right = 60, int bottom = 40)
    {
        for (TImage* image : std::initializer_list<TImage*>{form->Image1, form->FullSizeImage}) {
            image->Canvas().Brush.SetColor(colour);
            image->Canvas().FillRect(Rect(left, top, right, bottom));
        }
        Projects.ProjectModified = true;
    }

    // Saves the page as a new project through "Sauver sous?", the dialog
    // answered with `name` in the collection.
    void saveAs(const QString& name)
    {
        ScriptedDialogs dialogs;
        dialogs.file(inCollection(name));
        form->SauverSous1Click();
    }

    // `leave`, run on a modified page without a project file, asks about an
    // unnamed drawing, then opens the save-as (cancelled here, which stops
    // it); the page still has no project file.
    void expectUnnamedDrawingQuestionOnLeaving(const std::function<void()>& leave)
    {
        ScriptedBoxes question;
        question.answer(IDYES);
        ScriptedDialogs dialogs;
        dialogs.file(QString());
        EXPECT_THROW(leave(), platform::EAbort);
        ASSERT_EQ(question.count(), 1u);
        EXPECT_EQ(question.last().title, translations::Message("projects.unnamed_drawing"));
        EXPECT_EQ(dialogs.files().size(), 1u);
        EXPECT_FALSE(hasProjectFile());
    }

    // Appends a memo: the page with a rectangle of `colour`, named `name`.
    void addMemo(TColor colour, const QString& name)
    {
        TBitmap picture = form->Image1->Picture();
        picture.Canvas().Brush.SetColor(colour);
        picture.Canvas().FillRect(Rect(100, 100, 140, 130));
        form->Image10->setPicture(picture);
        form->SaveMemoImage();
        form->CheckListBox6->item(form->CheckListBox6->count() - 1)->setText(name);
    }

    TForm1* form = nullptr;
};

} // namespace qztest
