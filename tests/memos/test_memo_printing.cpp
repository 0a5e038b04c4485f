// The memo print, to a PDF file.
#include "memo_fixture.h"

#include "platform/printing.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>

using qztest::MemoTest;

namespace {

int pdfPageCount(const QByteArray& pdf)
{
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

void check(QAction* item, bool on)
{
    item->setCheckable(true);
    item->setChecked(on);
}

// A mannequin-format page with two memos, memo 1 selected, in the 100%
// mode with the name line.
void prepareMemoPrint(TForm1* form)
{
    Canvas.DrawingWidth = 470;
    Canvas.DrawingHeight = 650;
    form->Image1->setPicture(TBitmap(470, 650));
    for (QAction* item : {form->Proportion751, form->Proportion1502, form->MenuItem194, form->A31001})
        check(item, false);
    check(form->Proportion1001, true);
    check(form->AffichageduNom1, true);
}

} // namespace

TEST_F(MemoTest, ThePrintPutsTheSelectedMemoAtTheTablesPlaceAndSize)
{
    // Memo 1 is printed, not the page.
    prepareMemoPrint(form);
    makeMemos(2);
    markPage(clBlue);
    form->CheckListBox6->setCurrentRow(1);

    QPrinter& printer = platform::programPrinter();
    const QString pdf = home_.file(QStringLiteral("memo.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(platform::kPrinterResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    form->SpeedButton96imprimerClick();
    printer.setOutputFileName(QString());

    EXPECT_EQ(form->LastMemoPrintRect, QRect(75, 75, 4700, 6500));
    EXPECT_EQ(Shell.PrintOffset, 75);
    EXPECT_EQ(Shell.PrintScaleX, 10);
    EXPECT_EQ(Shell.PrintScaleY, 10);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(file.readAll()), 1);
    // The printed composition is the memo over the mannequin, with the name line.
    EXPECT_EQ(pixelOf(form->LastMemoImage, 5, 5), RGB(1, 0, 0));
    int dark = 0;
    for (int x = 24; x < 60; ++x)
        for (int y = 620; y < 640; ++y)
            dark += pixelOf(form->LastMemoImage, x, y) != clWhite;
    EXPECT_EQ(dark, 0);   // the name line goes on the printed copy only
    // The overlay layer keeps the page drawn at the offset.
    EXPECT_EQ(pixelOf(form->OverlayImage, 5, 80), clBlue);
}

// Seen on a system without a printer: the drawing's print offered a PDF
// file, the memo's said only that there is no printer. The memo print
// takes the drawing print's route: the PDF file, laid out as the printer
// would print the memo, and where it went.
TEST_F(MemoTest, WithoutAPrinterTheMemoPrintOffersAPdfFile)
{
    prepareMemoPrint(form);
    makeMemos(2);
    form->CheckListBox6->setCurrentRow(1);
    platform::setPrinterPresenceHook([] { return false; });
    platform::programPrinter().setOutputFormat(QPrinter::NativeFormat);
    const QString folder = home_.file(QStringLiteral("Impressions"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pdf = folder + QStringLiteral("/memo.pdf");
    {
        qztest::ScriptedDialogs dialogs;
        dialogs.file(folder + QStringLiteral("/memo"));
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->SpeedButton96imprimerClick();
        ASSERT_EQ(dialogs.files().size(), 1u);
        EXPECT_EQ(dialogs.files()[0].mode, platform::FileDialog::Mode::Save);
        EXPECT_EQ(dialogs.files()[0].defaultExt, QStringLiteral("pdf"));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("L'image a été enregistrée en PDF")))
            << boxes.last().text.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(pdf));
    }
    platform::setPrinterPresenceHook({});
    EXPECT_EQ(form->LastMemoPrintRect, QRect(75, 75, 4700, 6500));
    EXPECT_EQ(pixelOf(form->LastMemoImage, 5, 5), RGB(1, 0, 0));
    const QByteArray bytes = qztest::readFile(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(bytes), 1);
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("memo.pdf")});
}
