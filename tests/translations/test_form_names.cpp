// The forms' table of names tells the form of every object a form names,
// without building any form: the interface language finds by it which of
// its texts wait for a form.

#include "shell/TForm1.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>

using FormId = TForm1::FormId;

// Each object whose name the table knows stands in the form it tells; the
// objects the program makes itself are in no form.
TEST(FormNames, EveryNameOfTheFormsTellsItsForm)
{
    qztest::TempHome home;
    std::unique_ptr<TForm1> form(new TForm1);
    EXPECT_EQ(TForm1::formOfName("Label69"), FormId::PageControl1);
    EXPECT_EQ(TForm1::formOfName("sPanel82"), FormId::sPanel82);   // a form's root
    EXPECT_EQ(TForm1::formOfName("A1"), FormId::MainMenu1);         // an item with a submenu
    EXPECT_EQ(TForm1::formOfName("A1_menu"), FormId::MainMenu1);    // its submenu
    EXPECT_EQ(TForm1::formOfName("MenuItem313"), FormId::MainMenu2);
    EXPECT_FALSE(TForm1::formOfName("sStatusBar1_Panel0"));        // made by the program
    EXPECT_FALSE(TForm1::formOfName(""));
    EXPECT_FALSE(TForm1::formOfName("Label"));   // a prefix of names, no name itself
    EXPECT_FALSE(form->formBuilt(FormId::PageControl1));

    form->buildAllForms();
    int named = 0;
    for (QObject* o : form->findChildren<QObject*>()) {
        const std::optional<FormId> of = TForm1::formOfName(o->objectName().toStdString());
        if (!of || *of == FormId::Window)
            continue;
        ++named;
        const QObject* root = form->findChild<QObject*>(QString::fromLatin1(TForm1::formName(*of)));
        ASSERT_NE(root, nullptr) << TForm1::formName(*of);
        const QObject* up = o;
        while (up && up != root)
            up = up->parent();
        EXPECT_EQ(up, root) << o->objectName().toStdString() << " is not in " << TForm1::formName(*of);
    }
    EXPECT_GT(named, 1000);
}
