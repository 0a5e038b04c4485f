#pragma once
// The picture reception window: a scanned drawing handed over by the main
// window is fitted to a page chosen by its scanning resolution, cleaned of
// its paper colour, moved on the page, and handed back when the user
// accepts. Data passes through the main program's shared state: the
// picture in hand (Shell.FloatingImage) with its size
// (Canvas.FramingSourceWidth/Height), the page size, and the result
// (Canvas.ColourTrackActive, set when accepted).

#include "platform/tcolor.h"
#include "translations/language.h"

#include <QDialog>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class TImage;
class TShape;
class TSpeedButton;
namespace Ui {
class TForm10;
}

namespace reception {

// What the window keeps from one opening to the next while the program
// runs.
struct ReceptionMemory {
    TColor ReferenceColour = 0;
    std::int32_t ResolutionFactorX = 10;
    std::int32_t ResolutionFactorY = 10;
    std::uint8_t UndoArmed = 0;
    std::int32_t MoveState = 0;
};
ReceptionMemory& memory();

// The tools of the picture area.
inline constexpr std::uint8_t NoTool = 0;
inline constexpr std::uint8_t PickReferenceColour = 23;
inline constexpr std::uint8_t MovePicture = 28;

// The paper colour's tolerance of the cleaning.
inline constexpr int CleaningTolerance = 20;

// The page of a scanning resolution: factor x 4 + 400 by factor x 6 + 600.
QSize resolutionPage(int factorX, int factorY);
// The page the window opens with for a received picture: the resolution's
// page for one wider than 470 and taller than 650, 470 x 650 for one of
// exactly that size, else `current`.
QSize openingPage(QSize received, QSize current, int factorX, int factorY);

// Whitens every pixel of rows 0 to page height - 1, columns 0 to page width
// + 49 (within the picture) whose red, green and blue are each above the
// reference's less the tolerance. `rowDone` is told after each row.
void cleanPaper(QImage& picture, QSize page, TColor reference, const std::function<void(int)>& rowDone = {});

// The display's colour depth in bits per pixel; tests set what it reads.
int screenDepth();
void setScreenDepthForTests(int bits);   // 0 reads the display again

} // namespace reception

class TForm10 : public QDialog {
    Q_OBJECT

public:
    explicit TForm10(QWidget* parent = nullptr);
    ~TForm10() override;

    // Commands of the window.
    void SpeedButton1Click();    // cleaning
    void SpeedButton2Click();    // reference colour pick
    void SpeedButton95Click();   // move mode
    void SpeedButton107Click();  // undo
    void CheckBox1Click();       // proportion correction
    void ComboBox1Change();      // scanning resolution
    void SpeedButton8Click();    // cancel
    void SpeedButton3Click();    // accept
    void Image100MouseDown(int x, int y);
    void Image100MouseMove(int x, int y);
    void Image100MouseUp(int x, int y);

    std::uint8_t ToolMode = reception::NoTool;

    TImage* Image100 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TShape* Shape2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label7 = nullptr;
    TSpeedButton* SpeedButton95 = nullptr;
    TSpeedButton* SpeedButton107 = nullptr;
    TSpeedButton* SpeedButton92 = nullptr;
    TSpeedButton* SpeedButton83 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label15 = nullptr;
    TImage* Image1111 = nullptr;
    TSpeedButton* SpeedButton8 = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;

    // The pictures of this opening.
    QImage ReceivedPicture;
    QImage CorrectedPicture;
    QImage UndoPicture;
    QImage MovingPicture;
    // The page size when the window opened, which the cancel puts back.
    QSize OpeningPage;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void setTexts(translations::Language languageId);
    void showReferenceColour();
    // Redraws `source` stretched into `target` over a white picture of the
    // bitmap's own size, and gives the result to the picture in hand.
    void redrawInto(const QImage& source, const QRect& target);
    void setPage(QSize page);

    std::unique_ptr<Ui::TForm10> ui_;
};
