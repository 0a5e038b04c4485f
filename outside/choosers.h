#pragma once
// The outside chooser and tool libraries: fabric and accessory choosers,
// mannequin chooser, framing window, gradient-chart editor and tool
// configuration. Each entry takes no arguments and returns nothing: it shows
// its own modal window (French for language 0, English otherwise) and talks
// to the main program through files only, as the call contract fixes:
//  - the exchange record donnees.inf (ChooserCode +0, ChooserKind +4,
//    ChooserListIndex +8, ChooserFolderName +20, ChooserItemPath +280);
//  - the launch table prog.inf, the framing pictures temp.bmp and copy.bmp,
//    and the mannequin pictures Man.bmp and bust_vetement.bmp.
// Each window works over a core that needs no window (tested alone); every
// file goes through the one write path.

#include "shell/state_records.h"

#include <QImage>
#include <QString>
#include <QStringList>

// ---- entries of the libraries
// Fabric chooser: donnees.inf and Tissu of the data root, whatever folder
// is current.
void Donetissu();
// Accessory chooser: donnees.inf and accessoires of the data root.
void Doneaccessoires();
// Mannequin chooser: Mannequins of the data root; donnees.inf, Man.bmp and
// bust_vetement.bmp into the current folder.
void Donemannequin();
// Framing: temp.bmp over copy.bmp of the current folder; OK rewrites temp.bmp.
void Donecadrage();
// Gradient-chart editor: donnees.inf of the current folder.
void DoneExpert();
// Tool configuration: prog.inf of the current folder.
void configure_outils();

namespace outside {

// The exchange record of a folder: read (a missing or short file leaves
// the rest zero) and written whole.
ChooserExchangeRecord readExchange(const QString& folder);
bool writeExchange(const QString& folder, const ChooserExchangeRecord& record, platform::FileFailure* error = nullptr);

// ---- fabric chooser
class FabricChooser {
public:
    // The fabrics of `tissuFolder` as the fabric lister lists them; the
    // current one is the record's item name, else its position.
    FabricChooser(const QString& tissuFolder, const ChooserExchangeRecord& record);
    const QStringList& fabrics() const { return fabrics_; }
    int current() const { return current_; }
    void select(int index);
    // Imports a picture as a new bitmap fabric (a free name "tissuN.bmp",
    // never over a file) and selects it; false when it cannot be read or
    // written.
    bool importPicture(const QString& path, platform::FileFailure* error = nullptr);
    // OK: the position and the name of the fabric selected; Cancel: code 0.
    ChooserExchangeRecord accept() const;
    ChooserExchangeRecord cancel() const;

private:
    void list();
    QString folder_;
    ChooserExchangeRecord record_;
    QStringList fabrics_;
    int current_ = -1;
};

// ---- accessory chooser
class AccessoryChooser {
public:
    AccessoryChooser(const QString& accessoriesFolder, const ChooserExchangeRecord& record);
    // The type shown (0..11) and its accessories.
    int type() const { return type_; }
    const QStringList& accessories() const { return accessories_; }
    int current() const { return current_; }
    void selectType(int type);
    void select(int index);
    // OK: type, position and French folder name; Cancel: type -1.
    ChooserExchangeRecord accept() const;
    ChooserExchangeRecord cancel() const;

private:
    QString folder_;
    ChooserExchangeRecord record_;
    QStringList accessories_;
    int type_ = 0;
    int current_ = -1;
};

// ---- mannequin chooser
class MannequinChooser {
public:
    explicit MannequinChooser(const QString& mannequinsFolder);
    // The mannequins of one category (0 Homme, 1 Femme, 2 Enfant).
    QStringList mannequins(int category) const;
    // OK on a mannequin file: its number as the code, kind 2, and its
    // picture as Man.bmp with a small bust_vetement.bmp in `outputFolder`.
    bool accept(const QString& fileName, const QString& outputFolder, platform::FileFailure* error = nullptr) const;
    // Cancel: code 0 in the record of `outputFolder`.
    bool cancel(const QString& outputFolder) const;

private:
    QString folder_;
};

// ---- framing
struct Framing {
    int offsetX = 0;       // where the picture lies on the drawing
    int offsetY = 0;
    int scalePercent = 100;
    QRect crop;            // the part kept, in drawing pixels; empty: all
};
// The framed picture: `picture` scaled and placed over a white drawing of
// `drawing`'s size, then cropped.
QImage framePicture(const QImage& picture, const QSize& drawing, const Framing& framing);
// The framing as its window shows it, at most `room` large: the picture
// placed over the white page of the drawing's size (or of the picture's,
// without a drawing), the drawing's lines laid faintly over it, the page
// outside the frame shaded and the frame drawn round the part kept.
QImage framingPreview(const QImage& picture, const QImage& drawing, const Framing& framing, const QSize& room);

// ---- gradient charts
inline constexpr int GradientRampCount = 16;
// The two end colours of ramp `index` (0..15), RGB.
std::pair<QRgb, QRgb> gradientRamp(int index);

// ---- tool configuration
inline constexpr int ConfigurableProgramSlots = 9;
// The launch table of a folder with program slots 0..8 set to `programs`
// (the rest of the record as the file held it), written whole.
bool writeProgramSlots(const QString& folder, const QStringList& programs, platform::FileFailure* error = nullptr);
QStringList readProgramSlots(const QString& folder);

} // namespace outside
