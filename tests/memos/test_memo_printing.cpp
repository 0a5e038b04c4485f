// The memo print, to a PDF file.
#include "memo_fixture.h"

#include "platform/printing.h"

#include <QAction>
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

} // namespace

TEST_F(MemoTest, ThePrintPutsTheSelectedMemoAtTheTablesPlaceAndSize)
{
    // A mannequin-format page with two memos; memo 1 is printed, not the page.
    Canvas.DrawingWidth = 470;
    Canvas.DrawingHeight = 650;
    form->Image1->setPicture(TBitmap(470, 650));
    makeMemos(2);
    markPage(clBlue);
    form->CheckListBox6->setCurrentRow(1);
    for (QAction* item : {form->Proportion751, form->Proportion1502, form->MenuItem194, form->A31001})
        check(item, false);
    check(form->Proportion1001, true);
    check(form->AffichageduNom1, true);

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
