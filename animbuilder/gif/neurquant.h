#pragma once
// Colour quantizer of the GIF writer: chooses at most n palette colours for a
// picture and maps colours to palette indices.
//
// Depending on the picture it copies the picture's own palette, makes a grey
// ramp, keeps the picture's exact colours when there are few enough, or
// computes a palette with a variance-driven box split of a 32 x 32 x 32
// histogram or with the NeuQuant self-organising network (Dekker, 1994).

#include "animbuilder/gif/gifpicture.h"

#include <array>
#include <memory>
#include <vector>

class TIEQuantizer {
public:
    // Fills palette with n entries (blue, green, red) and prepares ColorIndex.
    TIEQuantizer(const GifPicture& picture, int n, std::vector<GifColor>& palette,
                 const GifQuantizerOptions& options = {});
    ~TIEQuantizer();
    TIEQuantizer(const TIEQuantizer&) = delete;
    TIEQuantizer& operator=(const TIEQuantizer&) = delete;

    // Palette index of a colour; -1 for a colour missing from an exact palette.
    int ColorIndex(GifColor colour) const;

    bool isGrey() const { return grey_; }
    bool hasExactPalette() const { return exact_; }
    // Number of colours of an exact palette, else n.
    int colorCount() const { return colourCount_; }
    // -1 no method ran, 0 NeuQuant, 1 box split.
    int method() const { return method_; }

private:
    struct NeuQuant;
    struct BoxSplit;

    void collectExactColours();
    int exactIndex(uint32_t key) const;

    const GifPicture& picture_;
    int n_ = 0;
    int colourCount_ = 0;
    bool grey_ = false;
    bool exact_ = false;
    int method_ = -1;
    // Exact palette: open-addressed table of colour keys (0xFFFFFFFF empty) and their indices.
    std::vector<uint32_t> exactKeys_;
    std::vector<int16_t> exactIndices_;
    std::unique_ptr<NeuQuant> neuquant_;
    std::unique_ptr<BoxSplit> boxsplit_;
};
