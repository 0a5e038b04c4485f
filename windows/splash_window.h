#pragma once
// The splash window, shown while the main window is being built. Its
// constructor makes sure that the data root (Documents/Couturaline under the
// home folder) exists and shows the name of the collection selected at the
// last close, read from the window-layout record there. It leaves the
// current folder as it found it.

#include "shell/state_records.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
namespace Ui {
class TForm8;
}

// Shown when no collection was selected.
inline constexpr char NoCollectionCaption[] = "(Aucune collection)";
// A stored collection name is shown from this many characters up.
inline constexpr int MinShownCollectionLength = 6;

// The text of the splash label for a collection name slot (260 bytes): the
// name when it has at least 6 characters, otherwise "(Aucune collection)".
// A slot without a terminating zero gives its first 259 bytes.
QString CollectionCaption(const NameSlot& nameSlot);

class TForm8 : public QWidget {
    Q_OBJECT

public:
    explicit TForm8(QWidget* parent = nullptr);
    ~TForm8() override;

    QLabel* Image1 = nullptr;     // the splash picture
    QLabel* Label400 = nullptr;   // the collection name

private:
    std::unique_ptr<Ui::TForm8> ui_;
};

// Creates the splash window, shows it and paints it at once. The program
// entry closes and frees it once the main window has been created.
std::unique_ptr<TForm8> ShowSplash();
