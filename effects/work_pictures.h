#pragma once
// Drawing one work picture into another.

class TImage;

// `source`'s picture drawn into `target`'s with its top-left at (x, y);
// nothing when either is missing or the source is empty.
void drawPictureAt(TImage* target, const TImage* source, int x, int y);
