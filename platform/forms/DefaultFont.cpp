#include "platform/forms/DefaultFont.h"

#include <QApplication>
#include <QStringList>

namespace forms {

namespace {

// The original's standard size, in which the designs give their sizes.
constexpr double kDesignPoints = 8.25;
// Liberation Sans (the metrics of Arial, which stands in where it is
// installed instead) at 7.5 points, 10 pixels at 96 dots per inch: its text
// runs about a twentieth narrower than the original's 8.25 points, and its
// lines take 11 pixels where the original's took 13, so four lines of help
// fit the 49 pixels of the status line. At 8 points its lines run wider than
// the original's and the longest help line wraps.
const QStringList kFamilies = {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
constexpr double kStandardPoints = 7.5;

}  // namespace

QFont StandardFont() { return StandardFont(kDesignPoints); }

QFont StandardFont(double designPoints) {
  QFont font;
  font.setFamilies(kFamilies);
  font.setPointSizeF(designPoints * kStandardPoints / kDesignPoints);
  return font;
}

void UseStandardFont(QApplication& app) { app.setFont(StandardFont()); }

}  // namespace forms
