#pragma once
// The example pictures of a first start: fabrics, canvases, mannequins,
// accessories, shape objects and the drawing lessons' masks, drawn by the
// program itself and written into the banks of a data root that this start
// created. Each file is written only when missing; a bank's examples are
// written together (one batch of the write path), so a bank that cannot
// take them all (a full disk) keeps none and is named in the result.

#include "platform/file_failure.h"
#include "translations/language.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// A bank whose examples could not be written.
struct StarterBankFailure {
    const char* name = "";   // the message of the bank's name
    int pictures = 0;     // how many of its examples are missing
    platform::FileFailure reason;   // what went wrong with which file
};

struct StarterCopy {
    QStringList written;               // files written, relative to the data root
    QList<StarterBankFailure> failed;  // in the order the banks are written
};

// The drawing lessons' masks: masque1.bmp .. masque3.bmp of the data root's
// folder "masques", one for each lesson of the lessons panel.
inline constexpr char LessonMaskFolder[] = "masques";
inline constexpr int LessonMaskCount = 3;
QString lessonMaskFileName(int n);   // lesson n, 1..LessonMaskCount

// The pictures written into `dataRoot`.
StarterCopy WriteStarterPictures(const QString& dataRoot);

// The one box that names the banks whose examples are missing and why, in
// the interface language `language`.
struct StarterFailureBox {
    QString text;
    QString title;
};
StarterFailureBox StarterCopyFailureBox(const QList<StarterBankFailure>& failed, translations::Language language);

// The 8 x 8 motif of starter fabric n (1..12), tiled over a picture of
// `size` x `size` from its top-left corner.
QImage StarterFabric(int n, int size = 64);
// A front-view figure, grey outline on white: kind 0 man, 1 woman, 2 child.
QImage StarterMannequin(int kind, int variant);
