#pragma once
// Where and how large the print command puts the drawing on the page: the
// distance from the printable area's top-left corner (one value for both
// directions) and the whole-number enlargements of width and height, in
// printer pixels.

#include "translations/language.h"

struct PrintPlacement {
    int offset = 15;
    int scaleX = 6;
    int scaleY = 6;
    bool operator==(const PrintPlacement&) const = default;
};

// The print mode as the check marks of the proportion items hold it.
struct PrintModeMarks {
    bool half = false;          // Proportion751 "A4 (50%)"
    bool full = false;          // Proportion1001 (French bar)
    bool fullEnglish = false;   // MenuItem193 (English bar)
    bool large = false;         // Proportion1502 (French bar)
    bool largeEnglish = false;  // MenuItem194 (English bar)
    bool a3 = false;            // A31001 (the hidden bar's A3 mark)
};

// The page-format radio buttons of the new-project pane.
struct PageFormatRadios {
    bool mannequin = false;     // RadioButton10 "Format (470/650)"
    bool other = false;         // RadioButton9 "Autre"
    bool a4 = false;            // RadioButton7 "A4"
};

// The placement of a drawing `width` pixels wide: the rules of the marks,
// in order, a later rule that applies overriding an earlier one; `last`
// (what the last proportion command or print left) when none applies.
PrintPlacement PlaceDrawingForPrint(const PrintModeMarks& marks, const PageFormatRadios& radios, int width,
                                    PrintPlacement last);

// Where the caption line goes on the page picture, in picture pixels: the
// "Nom:" label and the caption after it.
inline constexpr int PrintCaptionTop = 1050;
inline constexpr int PrintNameLabelLeft = 24;
inline constexpr int PrintCaptionLeft = 65;
inline constexpr int PrintCaptionFontSize = 12;

namespace platform {
class PrintJob;
}

// Starts `job`; when the printer cannot be used, says why in one error box
// in the interface language `languageId` and returns false (nothing is
// printed then).
bool BeginPrintJob(platform::PrintJob& job, translations::Language languageId);
