#pragma once
// The canvas viewer: the transfer picture (the canvas or picture chosen for
// transfer into zones) in a large modal window titled with its file name,
// its size in pixels below it, and a button that switches between the
// picture at its natural size and the picture fitted into the window.

#include "translations/language.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QScrollArea;
class TBitmap;
class TImage;
class TSpeedButton;
namespace Ui {
class TForm13;
}

// A picture wider or higher than this opens at its natural size.
inline constexpr int ViewerNaturalWidthThreshold = 840;
inline constexpr int ViewerNaturalHeightThreshold = 620;
// The area a large picture is fitted into.
inline constexpr int ViewerFittedWidth = 830;
inline constexpr int ViewerFittedHeight = 614;

class TForm13 : public QDialog {
    Q_OBJECT

public:
    // `picture` is the viewer picture; `name`, `width` and `height` are the
    // transfer picture's file name and size as stored when it was chosen.
    TForm13(const TBitmap& picture, const QString& name, int width, int height, translations::Language languageId,
            QWidget* parent = nullptr);
    ~TForm13() override;

    QScrollArea* ScrollBox1 = nullptr;
    TImage* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    TSpeedButton* SpeedButton47 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;

    // The size button: natural size <-> fitted.
    void SpeedButton47Click();
    void SpeedButton1Click();

private:
    void resizePicture(int width, int height);

    std::unique_ptr<Ui::TForm13> ui_;
    int pictureWidth_;
    int pictureHeight_;
};
