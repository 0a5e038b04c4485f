#pragma once
// The example pictures of a first start: fabrics, canvases, mannequins,
// accessories and shape objects drawn by the program itself and written
// into the banks of a data root that this start created. Each file is
// written only when missing.

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures written into `dataRoot`; returns the files written (paths
// relative to the data root).
QStringList WriteStarterPictures(const QString& dataRoot);

// The 8 x 8 motif of starter fabric n (1..12), tiled over a picture of
// `size` x `size` from its top-left corner.
QImage StarterFabric(int n, int size = 64);
// A front-view figure, grey outline on white: kind 0 man, 1 woman, 2 child.
QImage StarterMannequin(int kind, int variant);
