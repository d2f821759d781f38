#pragma once
// What a picture file holds, told from its bytes alone: its format, whatever
// its name says, and for a JPEG the memory its decoder keeps besides the
// image it makes. Only the raster formats the viewers show are recognised:
// JPEG, bitmap (BMP) and PNG. Anything else (a vector drawing, a compressed
// drawing, another raster format) is not a picture here, so that no image
// plugin of the system ever decides what a picture file is.
#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace forms::picturefile {

enum class Format { None, Jpeg, Bitmap, Png };

// The format the file's first bytes name.
Format Recognise(const QByteArray& bytes);

// The name of the reader that decodes the format ("jpeg", "bmp", "png").
const char* ReaderName(Format format);

// What decoding a JPEG costs, known from its frame header and its scans'
// headers, before any decode:
struct JpegCost {
  // The bytes the decoder holds beside the image it makes, whatever the
  // size it decodes at: a picture whose data arrive in more than one scan
  // (progressive, or its colours in scans of their own) keeps every DCT
  // coefficient of the whole picture at full size, two bytes each, until
  // its last scan; one in a single scan keeps a band of a few lines,
  // counted here as nothing.
  qint64 memory = 0;
  // The blocks of 8 x 8 coefficients the decoder goes through, scan by
  // scan: each scan of a picture in several scans goes through (at most)
  // all of the picture's blocks, so a small file that repeats a scan a
  // thousand times costs a thousand passes over the picture.
  qint64 blockPasses = 0;
};

// The cost of decoding the JPEG; nullopt when the bytes hold no frame and
// first scan that the decoder could take (then the file does not decode at
// all).
std::optional<JpegCost> JpegDecodingCost(const QByteArray& jpeg);

// The most block passes a picture may take to decode: some tens of scans
// over a picture of the largest cameras (a progressive photograph has ten
// or so), well under a second of the decoder's time.
inline constexpr qint64 kMaxJpegBlockPasses = qint64(16) << 20;

}  // namespace forms::picturefile
