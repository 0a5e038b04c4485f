#pragma once
// Rules of the mannequin bank that need no window.

#include <QString>

// The mannequin number a drawing's file name carries: the first number at
// or after its first underscore; no underscore, or a number below 90,
// gives 0.
int MannequinNumberOfFileName(const QString& fileName);

// The kind of a bank mannequin's number: 0 (man) for 100..199, 1 (woman)
// for 200..299, 2 (child) for 300..399; -1 for any other number.
int MannequinKindOfNumber(int number);

// The bank file of a mannequin number: "Homme_" for 100..199, "Femme_"
// for 200..299, "Enfant_" for 300..399, then the number and ".bmp"; empty for
// any other number.
QString MannequinFileName(int number);

// The page kind of a picture opened for modification: 458 x 430, 470 x 650
// or any other size.
int PageKindOfSize(int width, int height);
