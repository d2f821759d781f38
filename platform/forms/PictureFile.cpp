#include "platform/forms/PictureFile.h"

#include <algorithm>
#include <vector>

namespace forms::picturefile {

namespace {

int Byte(const QByteArray& bytes, qsizetype at) { return static_cast<uchar>(bytes[at]); }

int BigEndian16(const QByteArray& bytes, qsizetype at) {
  return Byte(bytes, at) << 8 | Byte(bytes, at + 1);
}

// JPEG markers (the byte after 0xFF).
constexpr int kStartOfScan = 0xDA, kEndOfImage = 0xD9;

// A frame header the decoder takes: baseline, extended and progressive
// frames, Huffman or arithmetic coded, of 8-bit samples. Lossless and
// hierarchical frames, and 12-bit samples, it refuses.
bool IsFrameMarker(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}
bool IsDecodableFrame(int marker) {
  return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
}
bool IsProgressiveFrame(int marker) { return marker == 0xC2 || marker == 0xCA; }
// Markers that stand alone, without a length: start of image, the restart
// markers, TEM.
bool IsStandAlone(int marker) {
  return marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

struct Sampling {
  int h, v;
};

struct Frame {
  bool progressive = false;
  int width = 0, height = 0;
  std::vector<Sampling> components;
};

// The frame header's content (after its length); false when the decoder
// would refuse it.
bool ReadFrame(const QByteArray& bytes, qsizetype at, int length, int marker, Frame& frame) {
  if (!IsDecodableFrame(marker) || length < 6 || Byte(bytes, at) != 8) return false;
  frame.progressive = IsProgressiveFrame(marker);
  frame.height = BigEndian16(bytes, at + 1);
  frame.width = BigEndian16(bytes, at + 3);
  const int count = Byte(bytes, at + 5);
  if (frame.width == 0 || frame.height == 0 || count == 0 || length != 6 + 3 * count)
    return false;
  for (int i = 0; i < count; ++i) {
    const int factors = Byte(bytes, at + 6 + 3 * i + 1);
    const Sampling sampling{factors >> 4, factors & 0x0F};
    if (sampling.h < 1 || sampling.h > 4 || sampling.v < 1 || sampling.v > 4) return false;
    frame.components.push_back(sampling);
  }
  return true;
}

qint64 RoundUp(qint64 value, qint64 multiple) { return (value + multiple - 1) / multiple * multiple; }

// Every coefficient of the whole picture: for each colour, its blocks of 8 x
// 8 samples across and down (in whole units of its sampling factors), 64
// coefficients of two bytes a block.
qint64 CoefficientBytes(const Frame& frame) {
  int maxH = 1, maxV = 1;
  for (const Sampling& s : frame.components) {
    maxH = std::max(maxH, s.h);
    maxV = std::max(maxV, s.v);
  }
  qint64 bytes = 0;
  for (const Sampling& s : frame.components) {
    const qint64 across = (qint64(frame.width) * s.h + 8 * maxH - 1) / (8 * maxH);
    const qint64 down = (qint64(frame.height) * s.v + 8 * maxV - 1) / (8 * maxV);
    bytes += RoundUp(across, s.h) * RoundUp(down, s.v) * 64 * 2;
  }
  return bytes;
}

}  // namespace

Format Recognise(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xD8\xFF")) return Format::Jpeg;
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return Format::Png;
  if (bytes.startsWith("BM")) return Format::Bitmap;
  return Format::None;
}

const char* ReaderName(Format format) {
  switch (format) {
    case Format::Jpeg: return "jpeg";
    case Format::Bitmap: return "bmp";
    case Format::Png: return "png";
    case Format::None: break;
  }
  return "";
}

namespace {

// What the headers up to the first scan tell: the frame, whether the data
// come in several scans, and where the first scan's header ends.
struct Layout {
  Frame frame;
  bool severalScans = false;
  qsizetype afterFirstScan = 0;
};

// The segments from the start of the image to the first scan's header, as
// the decoder walks them: bytes between segments that are not a marker are
// passed over, and runs of 0xFF before a marker are fill. False when the
// bytes hold no frame and first scan that the decoder could take.
bool ReadLayout(const QByteArray& jpeg, Layout& layout) {
  if (Recognise(jpeg) != Format::Jpeg) return false;
  const qsizetype size = jpeg.size();
  qsizetype at = 2;
  bool framed = false;
  while (at < size) {
    if (Byte(jpeg, at) != 0xFF) {
      ++at;
      continue;
    }
    while (at < size && Byte(jpeg, at) == 0xFF) ++at;
    if (at >= size) break;
    const int marker = Byte(jpeg, at++);
    if (marker == 0 || IsStandAlone(marker)) continue;
    if (marker == kEndOfImage || at + 2 > size) break;
    const int length = BigEndian16(jpeg, at);
    if (length < 2 || at + length > size) break;
    const qsizetype content = at + 2;
    if (IsFrameMarker(marker)) {
      if (framed || !ReadFrame(jpeg, content, length - 2, marker, layout.frame)) return false;
      framed = true;
    } else if (marker == kStartOfScan) {
      if (!framed || length < 3) return false;
      layout.severalScans = layout.frame.progressive ||
                            Byte(jpeg, content) < static_cast<int>(layout.frame.components.size());
      layout.afterFirstScan = at + length;
      return true;
    }
    at += length;
  }
  return false;
}

// The scans after the first: in the entropy-coded data a 0xFF byte is
// followed by 0x00 or a restart marker, so every 0xFF 0xDA starts a scan.
qint64 LaterScans(const QByteArray& jpeg, qsizetype from) {
  const QByteArray startOfScan("\xFF\xDA", 2);
  qint64 scans = 0;
  for (qsizetype at = jpeg.indexOf(startOfScan, from); at >= 0; at = jpeg.indexOf(startOfScan, at + 2)) ++scans;
  return scans;
}

}  // namespace

std::optional<JpegCost> JpegDecodingCost(const QByteArray& jpeg) {
  Layout layout;
  if (!ReadLayout(jpeg, layout)) return std::nullopt;
  const qint64 coefficients = CoefficientBytes(layout.frame);
  const qint64 blocks = coefficients / (64 * 2);
  if (!layout.severalScans) return JpegCost{0, blocks};
  return JpegCost{coefficients, blocks * (1 + LaterScans(jpeg, layout.afterFirstScan))};
}

}  // namespace forms::picturefile
