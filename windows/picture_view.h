#pragma once
// The large picture view: one picture stretched to a page-shaped 413 x 582
// (proportions not kept), in a modal window with a close button. The opener
// hands the picture over; the window keeps a copy of its own and changes
// nothing outside itself.

#include "translations/language.h"

#include <QDialog>

#include <memory>

class QScrollArea;
class TBitmap;
class TImage;
class TSpeedButton;
namespace Ui {
class TForm3;
}

// The size the picture is shown at, whatever its own.
inline constexpr int LargeViewWidth = 413;
inline constexpr int LargeViewHeight = 582;

class TForm3 : public QDialog {
    Q_OBJECT

public:
    // `picture` is the viewer picture the opener filled; `languageId` gives
    // the title and the close button's texts.
    TForm3(const TBitmap& picture, translations::Language languageId, QWidget* parent = nullptr);
    ~TForm3() override;

    QScrollArea* ScrollBox2 = nullptr;
    TImage* Image = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;

    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TForm3> ui_;
};
