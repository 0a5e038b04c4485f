#pragma once
// JPEG pictures through libjpeg-turbo directly, for the program's own
// drawings: 32-bit pixels go in and come out as they are, without the rows
// being converted to and from 24 bits on the way. The files written and the
// pixels read are the same as with Qt's JPEG reader and writer (same
// settings, same library underneath); a picture this codec does not take as
// its own (other colour models, embedded colour profiles, orientation or
// comments, which Qt turns into picture properties) is left to Qt.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform::jpeg {

// Whether the bytes start like a JPEG file.
bool looksLikeJpeg(const QByteArray& bytes);

enum class Outcome {
    Done,
    NotMine,   // Qt's reader or writer is to do it
    Failed,    // the data is damaged (decoding) or the encoder failed
};

// What the header declares, read before anything is decoded.
struct Header {
    Outcome outcome = Outcome::NotMine;
    qint64 width = 0;
    qint64 height = 0;
    // The bytes the decoder holds besides the picture: the coefficients of
    // the whole picture when its data comes in several scans (a progressive
    // file), which it gathers before the first row comes out; 0 otherwise.
    qint64 coefficientBytes = 0;
};

// A decoder of one file's bytes, which must outlive it.
class Decoder {
public:
    explicit Decoder(const QByteArray& bytes);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // The declared size; NotMine for a file this codec leaves to Qt (or
    // whose header it cannot read, then with no size: Qt says why). The
    // size and the coefficients are told for every file whose header is
    // read, the codec's own or not.
    const Header& header() const { return header_; }

    // Decodes the picture as a 32-bit RGB image. Without `scaledSize` the
    // pixels come from the pixel pool at the declared size; with it, the
    // picture is decoded at libjpeg's smallest scale that still covers the
    // size and smoothed to it exactly, as Qt's reader does. Only after a
    // header that was Done.
    Outcome decode(QImage& image, const QSize& scaledSize = QSize());

private:
    struct Session;
    Session* session_;
    Header header_;
};

// Encodes a 32-bit RGB picture at `quality` (0..100; 75 when negative, as
// Qt's writer) into `bytes`; NotMine
// for a picture whose properties (a colour space, texts) Qt's writer stores.
Outcome encode(const QImage& image, int quality, QByteArray& bytes);

} // namespace platform::jpeg
