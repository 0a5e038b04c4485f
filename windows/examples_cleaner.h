#pragma once
// The examples cleaner: removes the example pictures installed with the
// product from the bank folders of the data root (fabrics, canvases, motifs,
// accessories, mannequins, garment drawings), each kind chosen with a check
// box, and empties the folder of earlier versions of drawings (Images/old).
// The examples of each kind are a fixed list of file names: only those are
// removed, the user's other files in the same folders stay.

#include "translations/language.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTimer;
class TSpeedButton;
namespace Ui {
class TForm11;
}

// Kinds of examples, in the order the deletion takes them.
enum class ExampleKind { Fabrics, Canvases, Motifs, Accessories, Mannequins, Garments };
inline constexpr ExampleKind ExampleKindOrder[] = {ExampleKind::Fabrics,     ExampleKind::Canvases,
                                                   ExampleKind::Motifs,      ExampleKind::Accessories,
                                                   ExampleKind::Mannequins,  ExampleKind::Garments};

// One folder of examples: its path under the data root and the names tried
// there, in order.
struct ExampleFolder {
    QString folder;   // "Tissu", "accessoires/Bottes" ...
    QStringList names;
};
QList<ExampleFolder> ExampleFoldersOf(ExampleKind kind);

// What a removal left undone: the paths (under the data root) that could not
// be removed. Empty when everything listed was removed or absent.
struct RemovalReport {
    QStringList failed;
    // The last folder entered (the kind's folder, or Images for the folder
    // of earlier versions); empty when none could be.
    QString lastFolder;
    bool ok() const { return failed.isEmpty(); }
};

// Removes the listed files of `kind` that exist in its folders of
// `dataRoot`. A folder that is missing, or that is not a real folder inside
// the data root (a symbolic link out of it), is left alone.
RemovalReport RemoveExamples(const QString& dataRoot, ExampleKind kind);
// Removes Images/old of `dataRoot` with everything in it, never following a
// symbolic link (a link is removed, not what it points to), and creates it
// again empty.
RemovalReport EmptyEarlierVersions(const QString& dataRoot);

class TForm11 : public QDialog {
    Q_OBJECT

public:
    TForm11(const QString& dataRoot, translations::Language languageId, QWidget* parent = nullptr);
    ~TForm11() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;   // garment drawings
    QCheckBox* CheckBox2 = nullptr;   // dressings: never enabled
    QCheckBox* CheckBox3 = nullptr;   // accessories
    QCheckBox* CheckBox4 = nullptr;   // mannequins
    QCheckBox* CheckBox5 = nullptr;   // motifs
    QCheckBox* CheckBox6 = nullptr;   // canvases
    QCheckBox* CheckBox7 = nullptr;   // fabrics
    QCheckBox* CheckBox8 = nullptr;   // the folder of earlier versions
    QCheckBox* CheckBox9 = nullptr;   // collections: never enabled
    TSpeedButton* SpeedButton1370 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    QTimer* Timer1 = nullptr;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton1370Click();
    void CheckBox4Click();
    void Timer1Timer();

private:
    QCheckBox* boxOf(ExampleKind kind) const;
    // A box of the message `key` (a text of the language tables) under its
    // title `<key>.title`, in the window's language.
    int showBox(const std::string& key, const QString& text, unsigned flags);
    bool ask(const char* key);
    void report(const RemovalReport& removal);

    std::unique_ptr<Ui::TForm11> ui_;
    QString dataRoot_;
    translations::Language languageId_;
};
