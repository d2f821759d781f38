#pragma once
// The windows' standard font, chosen once here for every window of both
// viewers, on screen and on the test host alike.
//
// The designs were laid out for the platform's 8.25-point sans serif; their
// captions and help texts are sized to it. The standard font stands for that
// one: a sans serif whose text runs no wider than the original's and whose
// lines are no taller than the designs leave room for, so that every caption
// and help text fits its control at the design size.
#include <QFont>

class QApplication;

namespace forms {

// The font of every window and control that its design gives no size.
QFont StandardFont();
// The standard font at a size a design gives in the original's points
// (8.25 is the standard size, 9.75 and 24 are larger).
QFont StandardFont(double designPoints);
// Makes the standard font the application's, for what is not a window of
// ours: message boxes, the file dialog, pop-up menus.
void UseStandardFont(QApplication& app);

}  // namespace forms
