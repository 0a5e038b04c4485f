#pragma once
// The About box: the product's name, version, a short introduction and the
// installed modules, in the interface language. It reads only the language
// and changes nothing.

#include "translations/language.h"

#include <QDialog>

#include <QImage>

#include <memory>

class QLabel;
class TImage;
class TSpeedButton;
namespace Ui {
class TForm7;
}

class TForm7 : public QDialog {
    Q_OBJECT

public:
    TForm7(translations::Language languageId, QWidget* parent = nullptr);
    ~TForm7() override;

    TImage* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;

    void SpeedButton1Click();

private:
    std::unique_ptr<Ui::TForm7> ui_;
};

// The product logo, 81 x 81, on white (the colour left out when it is shown).
QImage ProductLogo();
