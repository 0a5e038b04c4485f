// The models bank: whole drawings kept as models in "Models", in a floating
// panel of their own; listed, previewed, paged, enlarged, recalled as the
// drawing of the page, stored and deleted.
#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "canvas/tool_codes.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/panel_size.h"
#include "shell/TForm1.h"
#include "translations/message_boxes.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>

void TForm1::RefillModelList(bool selectLast)
{
    RefillPictureBankList(ModelPictureBank(), selectLast, &TForm1::ListBox9Click);
}

void TForm1::SpeedButton743Click()
{
    ListPictureBank(ModelPictureBank());
    RefillModelList(false);
    if (ListBox9->count() > 0) {
        ListBox9->setCurrentRow(0);
        ListBox9Click();
    }
    sPanel9->setGeometry(220, 182, 183, 435);
    ShowPanelInFront(sPanel9);
}

void TForm1::SpeedButton161Click()
{
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown) {
        Canvas.MarqueeShown = false;
        Canvas.MarqueeRect = Rect(0, 0, 0, 0);
        if (CleanCopyImage)
            Image1->setPicture(CleanCopyImage->Picture());
    }
    if (!Projects.ProjectModified && CheckListBox6->count() <= 1) {
        translations::ShowMessageBox("banks.model.empty_project", "banks.information");
        return;
    }
    StorePictureBankItem(ModelPictureBank(), QStringLiteral("Model%1.JPG"), Image1->Picture(),
                         "banks.too_many.models_stored", &TForm1::ListBox9Click, "banks.not_stored.model");
}

void TForm1::ListBox9Click()
{
    SelectPictureBankItem(ModelPictureBank());
}

void TForm1::UpDown5Click()
{
    if (PagePictureBank(ModelPictureBank()))
        Image901->setPicture(Image90->Picture());
}

void TForm1::sSpeedButton14Click()
{
    // Cancel at the save question ends the recall (the silent abort).
    SaveBeforeLeaving();
    if (ListBox9->currentRow() < 0)
        return;
    const QString folder = BankPath(QStringLiteral("Models"));
    platform::setCurrentFolder(folder);
    const QString name = ListBox9->currentItem()->text();
    Banks.SelectedItemFile = DataRootFolder() + QStringLiteral("/Models/") + name;
    banks::fillWhite(Image1->Picture(), Image1->width(), Image1->height());
    // The drawing takes the model at the model's size; the page size and
    // the 1:1 copy stay.
    const QImage model = banks::readBankPicture(platform::findCaseInsensitive(folder + u'/' + name), name);
    if (!model.isNull()) {
        Image90->setPicture(model);
        Image1->resize(model.size());
        Image1->Picture().SetSize(model.width(), model.height());
        Image1->Canvas().Draw(0, 0, Image90->Picture());
    }
    Image1->Refresh();
    Image_mannnequin->resize(Image1->size());
    Image_mannnequin->Picture().SetSize(Image1->Picture().Width(), Image1->Picture().Height());
    // The model is the page the designer starts from: no undo goes back
    // past it.
    StartUndoFromPage();
    markProjectModified();
    sPanel9->hide();
    sPanel37->hide();
}

void TForm1::SpeedButton745Click()
{
    if (!DeletePictureBankItem(ModelPictureBank(), "banks.destroy_model_question"))
        return;
    RefillModelList(true);
}

void TForm1::SpeedButton746Click()
{
    selectTool(tool::None);
    SetDrawingCursor(platform::crHandPoint);
    if (MemoThumbImage && LastMemoImage)
        MemoThumbImage->setPicture(LastMemoImage->Picture());
    Image901->setPicture(Image90->Picture());
    ShowEnlargedPreview(536);
}

// The enlarged preview as designed: 529 x 697 at 24 from the top, the
// picture above the bar of its Close button.
void TForm1::ShowEnlargedPreview(int left)
{
    constexpr QRect Panel(0, 24, 529, 697);
    constexpr QRect Picture(19, 17, 494, 640);
    constexpr int BarTop = 661;
    constexpr int PictureLeastHeight = 240;
    // In a view shorter than the panel the picture shrinks and the bar moves
    // up under it, so that the whole panel, Close included, stands in view.
    QWidget* const view = ScrollBox5->viewport();
    const QRect picture =
        pictureFittingRoom(Picture, Panel.height(), view->isVisible() ? view->height() : 0, PictureLeastHeight);
    const int shrink = Picture.height() - picture.height();
    Image901->setGeometry(picture);
    sPanel38->move(sPanel38->x(), BarTop - shrink);
    sPanel37->setGeometry(left, Panel.y(), Panel.width(), Panel.height() - shrink);
    ShowPanelInFront(sPanel37);
}

void TForm1::sSpeedButton15Click()
{
    sPanel9->hide();
    sPanel37->hide();
}

void TForm1::sSpeedButton160Click()
{
    sPanel37->hide();
}

void TForm1::sPanel9MouseDown(Qt::MouseButton, int X, int Y) { StartPanelDrag(X, Y); }
void TForm1::sPanel9MouseMove(Qt::MouseButtons Buttons, int X, int Y)
{
    MovePanelDrag(sPanel9, Buttons & Qt::LeftButton, X, Y);
}
void TForm1::sPanel9MouseUp(Qt::MouseButton, int, int) { ClosePanelAfterClick(sPanel9); }

void TForm1::Image901MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) { StartPanelDrag(X, Y); }
void TForm1::Image901MouseMove(Qt::KeyboardModifiers, int X, int Y) { MovePanelDrag(sPanel37, true, X, Y); }
void TForm1::Image901MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ClosePanelAfterClick(sPanel37); }
