#include "windows/about_box.h"

#include "ui_about_box.h"

#include "platform/tcolor.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "windows/window_support.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// French for the French interface, English for every other one.
struct AboutText {
    const char* french;
    const char* english;
};

struct AboutTexts {
    AboutText title{"A propos de COUTURALINE 2024", "About of COUTURALINE Qz2024"};
    AboutText label3{"Qz2024 est l'outil principal de dessin, il permet la création de vêtements  et de mannequins "
                     "personnels réutilisables dans la création d'habillage.",
                     "Qz2024 is the main tool of drawing, he permits the creation of clothes and reusable personal "
                     "model in the creation of dressing. "};
    AboutText label7{"Cette nouvelle version de COUTURALINE permet l'ouverture et la gestion des fichiers au format "
                     "PSD créés avec Photoshop ..cs. On peut Ouvrir, Sauvegarder, Importer ou Exporter un fichier PSD "
                     "ou un projet créé avec COUTURALINE",
                     "This new version of COUTURALINE allows the opening and management of files in PSD format "
                     "created with Photoshop ..cs. You can Open, Save, Import or Export a PSD file or a project "
                     "created with COUTURALINE"};
    AboutText label8{"Ces accès aux fichiers créés avec Photoshop ouvrent de nouveaux horizons pour les utilisateurs "
                     "de ces deux environnements de création. En effet un utilisateur peut aussi bien travailler ses "
                     "fichiers créés sous COUTURALINE et inversement sous Photoshop, permettant ainsi l'échange des "
                     "projets entres ses différents utilisateurs",
                     "This access to files created with Photoshop opens up new horizons for users of these two "
                     "creation environments. In fact, a user can also work on his files created in COUTURALINE and "
                     "vice versa in Photoshop, thus allowing the exchange projects between its different users"};
    AboutText label16{"Modules installés :", "Installed Modules :"};
    AboutText label10{"- Qz2024 outil de dessin (Ouvrir, Sauvegarder,Importer et Exporter fichier PSD et Projet "
                      "COUTURALINE.",
                      "- Qz2024 drawing tool (Open, Save, Import and Export PSD file and COUTURALINE Project ."};
    AboutText label4{"- LOOKBOOK v6 ( Gestion des collections, Expédition (> 100MB) , Archivage,  Téléchargement.",
                     "- LOOKBOOK v6 (Management of the collections, Expedition (> 100MB), Storage, Downloading. "};
    AboutText label6{"- Outil de création des tissus (8*8 pixels).", "- Tool of creation of cloths (8*8 pixels)."};
    AboutText label9{"- Outil de création des canevas.", "- Tool of creation of canvases. "};
    AboutText label14{"- TRIMMAKER v5 outil diaporama et vidéo.", "- TRIMMAKER v5 slideshow and video tool."};
    AboutText label12{"- Outil de création des habillages / Déshabillages", "- Tool for creating dressing / undressing"};
    AboutText label15{"- PATTERNMAKER v3 outil de création de patron", "- PATTERNMAKER v3 tool creation fabric pattern"};
    AboutText label17{"- Outil de création de GIF", "- GIF creation tool"};
    AboutText close{"Fermer", "Close"};
};

// The version line of the languages that set it; the others keep the
// design text.
constexpr char VersionLine[] = "Version 2024  (Compet)";
constexpr char DesignVersionLine[] = "Version 1.5 Complète";
constexpr char FootLine[] = "Couturaline 2024 - l'atelier de dessin du styliste";

QString pick(const AboutText& text, int languageId)
{
    return QString::fromUtf8(languageId == windows::French ? text.french : text.english);
}

} // namespace

QImage ProductLogo()
{
    QImage logo(81, 81, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A ring of the product's colour with a dress inside it.
    const QColor plum(0x80, 0x20, 0x60);
    painter.setPen(QPen(plum, 4));
    painter.setBrush(QColor(0xF6, 0xE8, 0xF0));
    painter.drawEllipse(QRectF(4, 4, 73, 73));
    QPainterPath dress;
    dress.moveTo(34, 16);
    dress.lineTo(47, 16);
    dress.lineTo(45, 26);
    dress.lineTo(52, 38);
    dress.lineTo(60, 64);
    dress.quadTo(40.5, 70, 21, 64);
    dress.lineTo(29, 38);
    dress.lineTo(36, 26);
    dress.closeSubpath();
    painter.setPen(QPen(plum.darker(130), 1.5));
    painter.setBrush(plum);
    painter.drawPath(dress);
    painter.setPen(QPen(QColor(0xF6, 0xE8, 0xF0), 2));
    painter.drawLine(QPointF(31, 38), QPointF(50, 38));
    return logo;
}

TForm7::TForm7(int languageId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui_(std::make_unique<Ui::TForm7>())
{
    ui_->setupUi(this);
    Image1 = ui_->Image1;
    Label1 = ui_->Label1;
    Label2 = ui_->Label2;
    Label3 = ui_->Label3;
    Label4 = ui_->Label4;
    Label5 = ui_->Label5;
    Label6 = ui_->Label6;
    Label7 = ui_->Label7;
    Label8 = ui_->Label8;
    Label9 = ui_->Label9;
    Label10 = ui_->Label10;
    Label11 = ui_->Label11;
    Label12 = ui_->Label12;
    Label13 = ui_->Label13;
    Label14 = ui_->Label14;
    Label15 = ui_->Label15;
    Label16 = ui_->Label16;
    Label17 = ui_->Label17;
    SpeedButton1 = ui_->SpeedButton1;
    setFixedSize(windows::clientSizeForOuter(544, 547));

    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(clMenu));
    setPalette(colours);
    Image1->setPicture(ProductLogo());

    QFont title(QStringLiteral("Times New Roman"));
    title.setStyleHint(QFont::Serif);
    title.setPixelSize(28);
    Label1->setFont(title);
    for (QWidget* bold : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label16),
                          static_cast<QWidget*>(SpeedButton1)}) {
        QFont font = bold->font();
        font.setBold(true);
        bold->setFont(font);
    }

    const AboutTexts texts;
    setWindowTitle(pick(texts.title, languageId));
    const struct {
        QLabel* label;
        const AboutText& text;
    } labels[] = {
        {Label3, texts.label3},   {Label7, texts.label7},   {Label8, texts.label8},   {Label16, texts.label16},
        {Label10, texts.label10}, {Label4, texts.label4},   {Label6, texts.label6},   {Label9, texts.label9},
        {Label14, texts.label14}, {Label12, texts.label12}, {Label15, texts.label15}, {Label17, texts.label17},
    };
    for (const auto& entry : labels)
        entry.label->setText(pick(entry.text, languageId));
    SpeedButton1->setCaption(pick(texts.close, languageId));
    const bool setsVersion = languageId == windows::French || languageId == windows::English
                             || languageId == windows::Italian;
    Label5->setText(QString::fromUtf8(setsVersion ? VersionLine : DesignVersionLine));
    Label11->setText(QString::fromUtf8(FootLine));

    connect(SpeedButton1, &TSpeedButton::OnClick, this, &TForm7::SpeedButton1Click);
    windows::centreOnScreen(*this);
}

TForm7::~TForm7() = default;

void TForm7::SpeedButton1Click() { close(); }
