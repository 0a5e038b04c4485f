// The volume pane: its start-up, its opening from the top bar, the
// companion texts, "Restaurer", "Masque", the group pane's display and the
// connections the control table cannot express.
#include "shell/TForm1.h"
#include "shell/panel_size.h"

#include "effects/effect_language.h"
#include "effects/effect_state.h"
#include "effects/ellipse_target.h"
#include "effects/inflation.h"
#include "effects/volume_texts.h"
#include "platform/choice_group.h"
#include "platform/lazy_icons.h"
#include "platform/timage.h"
#include "platform/ttrackbar.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "translations/interface_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <utility>

using namespace volume_text;

namespace {

// Runs an action once the control has taken a release of the mouse on it
// (its click, check or value are then done): the release of a control has
// no signal of its own.
class AfterRelease : public QObject {
public:
    AfterRelease(QWidget* control, std::function<void()> action) : QObject(control), action_(std::move(action))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease || handling_)
            return false;
        handling_ = true;
        watched->event(event);
        handling_ = false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
    bool handling_ = false;
};

// The colours of the colour boxes, fuchsia first.
struct NamedColour {
    const char* name;
    TColor colour;
};
constexpr NamedColour ColourBoxColours[] = {
    {"Fuchsia", clFuchsia}, {"Black", clBlack}, {"Red", clRed},     {"Blue", clBlue},   {"Green", clGreen},
    {"Lime", clLime},       {"Yellow", clYellow}, {"Aqua", clAqua}, {"Navy", clNavy},   {"Purple", clPurple},
    {"Maroon", clMaroon},   {"Gray", clGray},   {"White", clWhite},
};

void fillColourBox(QComboBox* box)
{
    const QSignalBlocker block(box);
    box->clear();
    for (const NamedColour& c : ColourBoxColours)
        box->addItem(QString::fromLatin1(c.name), QVariant::fromValue<uint>(c.colour));
    box->setCurrentIndex(0);
}

TColor colourOf(const QComboBox* box)
{
    const QVariant data = box ? box->currentData() : QVariant();
    return data.isValid() ? TColor(data.toUInt()) : clFuchsia;
}

template <typename Control>
void setRange(const Control& control, int min, int max, int position)
{
    const QSignalBlocker block(control);
    control->setMin(min);
    control->setMax(max);
    control->setPosition(position);
}

void setChecked(QAbstractButton* button, bool checked)
{
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

// A picture that opens a pane shows its glyph in the middle of a framed
// square of the pane's colour, and the pointing hand.
void showOpenerPicture(TImage* image, const QString& glyph)
{
    QImage picture(image->size(), QImage::Format_RGB32);
    picture.fill(image->palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.setPen(image->palette().color(QPalette::Mid));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    const QImage mark = platform::readPngImage(glyph);
    painter.drawImage(QPoint((picture.width() - mark.width()) / 2, (picture.height() - mark.height()) / 2), mark);
    painter.end();
    image->setPicture(picture);
    image->setCursor(Qt::PointingHandCursor);
}

} // namespace

// ---------------------------------------------------------------------------
// Start-up

void TForm1::SetUpVolumePanes()
{
    // The program starts as a new project does: the page shows the
    // modified state and "Effet 3D" reminds once to duplicate the image.
    Effects.ShowingOriginal = false;
    Effects.InflationMaskReminder = true;
    Effects.InflationMaskDuplicated = false;
    InflationSourceImage = NewWorkImage(DefaultPageWidth, DefaultPageHeight);

    // Each pane takes its start settings when it is built.
    whenFormWired(FormId::sPanel82, [this] {
        // Settings of the volume pane: depth, side, projection, damping,
        // base, group; disabled until the first "Effet 3D".
        setRange(sTrackBar6, 1, 15, 9);
        setRange(sTrackBar12, 1, 20, 9);
        setChecked(sRadioButton11, true);
        setChecked(sRadioButton12, true);
        setChecked(sCheckBox9, true);
        setChecked(sCheckBox10, true);
        setChecked(toutes_zone, false);
        for (QWidget* w : std::initializer_list<QWidget*>{sRadioButton12, sRadioButton13, sRadioButton8,
                                                          sRadioButton11, sTrackBar6, sSpeedButton124, sTrackBar12,
                                                          sComboBox3, SpeedButton197, SpeedButton188})
            w->setEnabled(false);
        Label222->setText(QString::number(sTrackBar6->Position() * 5) + QString::fromUtf8("°"));
        Label229->setText(QStringLiteral("+"));
        Label249->setText(QString::number(sTrackBar12->Position() * 5) + QString::fromUtf8("°"));
        setRange(sUpDown3, 0, SavedTraceSlots, 1);
        // The saved-trace list without a selection.
        ComboBox10->setPlaceholderText(translations::Message("effects.selection"));
        // Its items are the saved traces: text typed into it adds none.
        ComboBox10->setInsertPolicy(QComboBox::NoInsert);
        // The pictures that open the group pane and the revolution pane.
        showOpenerPicture(sImage20, QStringLiteral(":/glyphs/merge.png"));
        showOpenerPicture(sImage21, QStringLiteral(":/glyphs/refresh.png"));
    });
    whenFormWired(FormId::sPanel89, [this] {
        setRange(sUpDown5, 0, 0, 0);
        setRange(sUpDown7, 1, 0, 0);
        sPanel89->setGeometry(QRect(QPoint(40, 576), sizeHoldingControls(sPanel89, QSize(217, 201))));
        sPanel89->hide();
    });
    whenBuilt(sColorBox1_couleur, [](QComboBox* box) { fillColourBox(box); });

    // The target pane. Its two choices, one disc or two and circle or
    // ellipse, are each one of their own radios.
    whenFormWired(FormId::sPanel83, [this, language = Shell.LanguageId] {
        platform::makeOneChoice({RadioButton100, RadioButton200});
        platform::makeOneChoice({sRadioButton8_Elipse, sRadioButton10});
        setRange(UpDown8, 1, 500, 100);
        UpDown8->setIncrement(10);
        setRange(UpDown10, 10, 800, 390);
        UpDown10->setIncrement(10);
        setRange(UpDown11, 10, 1000, 270);
        UpDown11->setIncrement(-10);
        setRange(UpDown12, 1, 200, 55);
        UpDown12->setIncrement(5);
        setRange(UpDown13, 1, 200, 1);
        UpDown13->setIncrement(5);
        setRange(sTrackBar5, 1, 100, 1);
        setRange(sTrackBar7, 1, 10, 4);
        setRange(sTrackBar8, 1, 10, 1);
        sTrackBar8->setEnabled(false);
        Label238->setEnabled(false);
        {
            const QSignalBlocker block(ComboBox9);
            ComboBox9->clear();
            for (const char* item : translations::TargetOrientations(language).items)
                ComboBox9->addItem(QString::fromUtf8(item));
            ComboBox9->setCurrentIndex(1);
        }
        setChecked(RadioButton200, true);
        setChecked(sRadioButton8_Elipse, true);
        fillColourBox(sColorBox_couleur_base);
        Label213->setText(QString::number(UpDown8->Position()));
        Label214->setText(QString::number(UpDown10->Position()));
        Label215->setText(QString::number(UpDown11->Position()));
        Label216->setText(QString::number(UpDown12->Position()));
        Label217->setText(QString::number(UpDown13->Position()));
        Label236->setText(QString::number(sTrackBar5->Position()));
        Label224->setText(QString::number(sTrackBar7->Position()));
        ShowTargetOrientation(language);
        sPanel83->resize(sizeHoldingControls(sPanel83, QSize(368, 0)));
        sPanel83->hide();
    });
    // The picture that opens the list of stored scenarios.
    whenBuilt(sImage222, [](TImage* opener) { showOpenerPicture(opener, QStringLiteral(":/glyphs/list.png")); });
    ShowVolumeProgress(false);
    SetUpRevolutionPane();
}

// ---------------------------------------------------------------------------
// Small helpers of the volume commands

void TForm1::ShowVolumeInstruction(const QString& text, TColor colour)
{
    setTextColour(sMemo2, colour);
    sMemo2->setPlainText(text);
    sMemo2->repaint();
}

TColor TForm1::TraceColour() const
{
    return colourOf(sColorBox1_couleur);
}

TColor TForm1::TargetColour() const
{
    return colourOf(sColorBox_couleur_base);
}

void TForm1::ZoomBarToOne()
{
    if (sTrackBar9->Position() > 1) {
        sTrackBar9->setPosition(1);
        Loupe_Normale();
    }
}

void TForm1::ScrollDrawingHome()
{
    ScrollBox5->horizontalScrollBar()->setValue(0);
    ScrollBox5->verticalScrollBar()->setValue(0);
}

void TForm1::FloodTraceBackground()
{
    TCanvas& canvas = Image1->Canvas();
    canvas.Brush.SetColor(TraceBackgroundColour);
    if (TColor(canvas.Pixels(20, 20)) == PageBackgroundColour) {
        canvas.FloodFill(20, 20, PageBackgroundColour, fsSurface);
        Image1->Refresh();
    }
}

void TForm1::ShowEffectStateLabel()
{
    if (Effects.ShowingOriginal) {
        Label230->setText(translations::Message("effects.volume.original"));
        setTextColour(Label230, clHighlight);
    } else {
        Label230->setText(translations::Message("effects.volume.modified"));
        setTextColour(Label230, clFuchsia);
    }
    Label230->show();
    Label230->repaint();
}

void TForm1::TakePageAsEffectBase()
{
    for (TImage* copy : {LastMemoImage, PageBackupImage})
        copyPicture(copy, Image1);
    delete InflationMaskImage;
    InflationMaskImage = NewWorkImage(Image1->width(), Image1->height(), false);
    InflationMaskImage->Picture() = Image1->Picture();
    for (TImage* copy : {UndoImage, CleanCopyImage, BaseImage, SavedBaseImage})
        copyPicture(copy, Image1);
}

void TForm1::FillViewPresets()
{
    const QSignalBlocker block(sComboBox3);
    sComboBox3->clear();
    for (const char* item : ViewListKeys)
        sComboBox3->addItem(translations::Message(item));
    sComboBox3->setCurrentIndex(0);
}

void TForm1::ShowToutesZoneCaption()
{
    // The texts in the interface language of the moment; the box takes
    // them when its pane is built.
    const QString group = translations::Message("effects.volume.on_group");
    const QString groupHint = translations::Message("effects.volume.on_group_hint");
    const QString path = translations::Message("effects.volume.on_path");
    const QString pathHint = translations::Message("effects.volume.on_path_hint");
    whenBuilt(toutes_zone, [=](QCheckBox* box) {
        const bool onGroup = box->isChecked();
        box->setText(onGroup ? group : path);
        box->setToolTip(onGroup ? groupHint : pathHint);
    });
}

void TForm1::ShowPanelInView(QWidget* panel, QPoint preferred)
{
    // Brought in front, the panel moves the least needed to stand whole in
    // the part of the drawing area that shows.
    panel->move(preferred);
    ShowPanelInFront(panel);
}

// ---------------------------------------------------------------------------
// Opening the volume pane

void TForm1::sSpeedButton120Click()
{
    // What is pending: an applied 3D effect, an enlarged page.
    RunCommonPrologue(PrologueEffect | ProloguePageSize);

    // The page becomes the base of the volume work pictures.
    setTextColour(Label230, clHighlight);
    TakePageAsEffectBase();
    sScrollBar2->setEnabled(false);
    sScrollBar3->setEnabled(false);

    // The pane slides in.
    ShowWorkspacePane({sPanel82, 7, 10, false, false});
    Label198->show();
    Label198->hide();
    sScrollBar2->setEnabled(false);
    sScrollBar3->setEnabled(false);

    // The page as last drawn is what the stroke undo goes back to; the
    // ruler bars go.
    copyPicture(LastMemoImage, FullSizeImage);
    if (sPanel550->isVisible())
        sSpeedButton31_barreClick();

    // The companion pane with the rules and the first instruction.
    Label232->setText(translations::Message("effects.volume.companion"));
    ShowVolumeHelpTexts();
    ShowVolumeInstruction(translations::Message("effects.volume.start"));
    ShowPanelInView(sPanel86, QPoint(1080, 200));

    FillViewPresets();
    if (Effects.ZoneGroupCount >= 1)
        Label267->setText(QStringLiteral("1"));
}

void TForm1::ShowVolumeHelpTexts()
{
    Label241->setText(translations::Message("effects.volume.rules"));
    Label244->setText(translations::Message("effects.volume.action"));
    Label245->setText(translations::Message("effects.volume.rules_more"));
    // The panel was laid out for the French rules; the English ones have
    // longer lines. Each text wraps within the panel and the texts stand one
    // under the other, the instruction below them and the panel around all.
    const int width = sPanel86->width() - 2 * Label241->x();
    int y = Label241->y();
    for (QLabel* label : {Label241, Label244, Label245}) {
        label->setWordWrap(true);
        label->setGeometry(label->x(), y, width, label->heightForWidth(width));
        y += label->height() + 4;
    }
    sMemo2->move(sMemo2->x(), y + 4);
    sPanel86->resize(sPanel86->width(), sMemo2->y() + sMemo2->height() + 14);
}

// ---------------------------------------------------------------------------
// "Restaurer", "Masque", the oblique angle

void TForm1::sSpeedButton12110Click()
{
    ZoomBarToOne();
    SpeedButton84Click();
    copyPicture(PageBackupImage, Image1);
    copyPicture(Image1, UndoImage);
    Image1->Refresh();
    sSpeedButton12110->setEnabled(false);
    sSpeedButton1220->setEnabled(true);
}

void TForm1::SpeedButton187_masqueClick()
{
    SpeedButton188->setEnabled(true);
    const int k = CheckListBox6->currentRow();
    if (k < 0) {
        inform("effects.volume.pick_picture", "effects.title.spaced_from");
        return;
    }
    delete InflationMaskImage;
    InflationMaskImage = NewWorkImage(Image1->width(), Image1->height(), false);
    InflationMaskImage->Picture() = Image1->Picture();
    if (k <= 20 && MemoSlotImages[k] && !MemoSlotImages[k]->Picture().Empty())
        InflationMaskImage->Picture() = MemoSlotImages[k]->Picture();
    for (TImage* copy : {LastMemoImage, BaseImage, SavedBaseImage})
        copyPicture(copy, InflationMaskImage);
    Effects.ShowingOriginal = true;
    ShowEffectStateLabel();
    inform("effects.volume.mask_saved", "effects.title.spaced_from");
}

void TForm1::sTrackBar12Change()
{
    Label249->setText(QString::number(5 * sTrackBar12->Position()) + QString::fromUtf8("°"));
}

// ---------------------------------------------------------------------------
// The group pane

void TForm1::sImage20MouseDown()
{
    if (sPanel89->isVisible()) {
        sPanel89->hide();
        return;
    }
    sPanel89->resize(sizeHoldingControls(sPanel89, QSize(217, 201)));
    ShowPanelInFront(sPanel89);
}

void TForm1::SpeedButton198Click()
{
    sPanel89->hide();
}

void TForm1::bouton_fermerClick()
{
    SpeedButton198Click();
}

// ---------------------------------------------------------------------------
// Connections the control table cannot express: the releases of the mouse
// on bars, radios and check boxes, which run once the control took the
// click (they have no signal).

void TForm1::ConnectVolumePanes()
{
    whenFormWired(FormId::sPanel82, [this] {
        new AfterRelease(sTrackBar6, [this] { sTrackBar6MouseUp(); });
        new AfterRelease(sTrackBar12, [this] { sTrackBar12MouseUp(); });
        new AfterRelease(sRadioButton8, [this] { sRadioButton8MouseUp(); });
        new AfterRelease(sRadioButton11, [this] { sRadioButton11MouseUp(true); });
        new AfterRelease(sRadioButton13, [this] { sRadioButton11MouseUp(false); });
        new AfterRelease(sRadioButton12, [this] { sRadioButton12MouseUp(); });
        new AfterRelease(sCheckBox10, [this] { sCheckBox10MouseUp(); });
    });
    whenFormWired(FormId::sPanel83, [this] {
        new AfterRelease(sTrackBar5, [this] { sSpeedButton129Click(); });
        new AfterRelease(sTrackBar7, [this] { sSpeedButton129Click(); });
    });
}
