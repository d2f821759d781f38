// Every caption and every status-line help text of both viewers' windows
// fits its control at the design size: measured with the font the windows
// are built with, against each control's pixel geometry (15 twips per
// pixel). A label wraps its words, so its wrapped text must stand within
// the label; a button, check box, option button, frame or tab shows one
// line, which must stand within the room the control leaves for its text.
#include "apps/gravelight/GravelightMainLayout.h"
#include "apps/mournlight/MournlightMainLayout.h"
#include "browser/core/SearchTabs.h"
#include "obituary/FRMMournlightINFO.h"
#include "placeinfo/AboutBox.h"
#include "placeinfo/CemInfo.h"
#include "placeinfo/InfoWindowLayout.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestHost.h"
#include "platform/forms/Twips.h"
#include "tests/testkit/Printing.h"
#include "tests/testkit/windows/Application.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace forms;

// A window built as its program builds it, with the help texts of its
// status line (none for a window without one) and its pages: a main window
// shows one search tab's frame at a time, as a click on the tab places them.
struct BuiltWindow {
  std::shared_ptr<void> owner;  // what keeps the form alive
  Form* form = nullptr;
  std::vector<ControlHelp> help;
  QString statusLabel;
  int pages = 1;
  std::function<void(int)> showPage = [](int) {};
};

BuiltWindow MainWindow(const browser::MainWindowLayout& layout) {
  auto form = std::make_shared<Form>(QString::fromLatin1(layout.form.name));
  BuiltWindow built{form, form.get(), BuildForm(*form, layout.form, layout.controls),
                    QString::fromLatin1(layout.design.statusLabel)};
  const browser::SearchTabNames tabs = browser::ControlNamesOf(layout.design).searchTabs;
  built.pages = 3;
  built.showPage = [form = form.get(), tabs](int page) {
    form->Get<TabControl>(tabs.tabs).SetTab(page);
    browser::PlaceSearchFrames(*form, tabs);
  };
  return built;
}

BuiltWindow InfoWindow(const placeinfo::InfoWindowDesign& design) {
  auto form = std::make_shared<Form>(QString::fromLatin1(design.formName));
  BuildForm(*form, placeinfo::InfoWindowForm(design), placeinfo::InfoWindowControls(design));
  return {form, form.get(), {}, {}};
}

BuiltWindow AboutBox(const placeinfo::AboutBoxDesign& design) {
  auto box = std::make_shared<placeinfo::AboutBox>(design);
  return {box, &box->Form(), {}, {}};
}

struct WindowCase {
  const char* name;
  std::function<BuiltWindow()> build;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

const WindowCase kWindows[] = {
    {"FormGravelightMain", [] { return MainWindow(gravelight::FormGravelightMainLayout()); }},
    {"CemInfo", [] { return InfoWindow(placeinfo::CemInfoDesign()); }},
    {"frmGravelightAbout", [] { return AboutBox(placeinfo::GravelightAboutDesign()); }},
    {"FRMMournlightMain", [] { return MainWindow(mournlight::FRMMournlightMainLayout()); }},
    {"FRMMournlightINFO", [] { return InfoWindow(obituary::FRMMournlightINFODesign()); }},
    {"FRMMournlightAbout", [] { return AboutBox(placeinfo::MournlightAboutDesign()); }},
};

// A control the user can see once its window shows: shown, and within its
// container all the way up to the window's inside (the design keeps hidden
// working controls beyond the edges).
bool InSight(const QWidget& widget, const Form& form) {
  if (!widget.isVisibleTo(form.Window())) return false;
  for (const QWidget* w = &widget; w != form.ClientWidget(); w = w->parentWidget()) {
    if (!w->parentWidget() || !w->geometry().intersects(w->parentWidget()->rect())) return false;
  }
  return true;
}

QString SizeText(const QSize& size) {
  return QString::number(size.width()) + "x" + QString::number(size.height());
}

// "" when `needed` fits into `room`, else what does not fit.
QString Misfit(const QString& what, const QString& text, const QSize& needed, const QSize& room) {
  if (needed.width() <= room.width() && needed.height() <= room.height()) return {};
  return what + ": \"" + text + "\" needs " + SizeText(needed) + " px, has " + SizeText(room);
}

// A label's text wrapped at word boundaries to the label's width, as the
// label draws it.
QSize WrappedSize(const QLabel& label, const QString& text) {
  const QRect room(0, 0, label.width(), QWIDGETSIZE_MAX);
  return label.fontMetrics()
      .boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
      .size();
}

// One line of the widget's font.
QSize LineSize(const QWidget& widget, const QString& caption) {
  const QFontMetrics metrics = widget.fontMetrics();
  return {metrics.horizontalAdvance(StripAccessKeys(caption)), metrics.height()};
}

// The room a button, check box or option button leaves for its text, as
// its style lays it out.
QSize TextRoom(const QAbstractButton& button, QStyle::SubElement contents) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = button.rect();
  option.text = button.text();
  return button.style()->subElementRect(contents, &option, &button).size();
}

QString ButtonMisfit(const QString& what, const QAbstractButton& button) {
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
  return Misfit(what, button.text(), LineSize(button, button.text()), TextRoom(button, contents));
}

QString TabsMisfit(const QString& what, const QTabBar& bar, const QWidget& control) {
  const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
  QStringList captions;
  int width = 0;
  for (int i = 0; i < bar.count(); ++i) {
    captions << bar.tabText(i);
    width += LineSize(bar, bar.tabText(i)).width() + space;
  }
  return Misfit(what, captions.join(" | "), {width, bar.fontMetrics().height()},
                {control.width(), bar.height()});
}

// What of the control's caption does not fit ("" when it fits or the
// control shows no caption).
QString CaptionMisfit(const WindowControl& control) {
  const QWidget& widget = *control.Widget();
  const QString what = control.ObjectName();
  if (const auto* label = qobject_cast<const QLabel*>(&widget))
    return Misfit(what, label->text(), WrappedSize(*label, label->text()), label->size());
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
    return ButtonMisfit(what, *button);
  if (const auto* frame = dynamic_cast<const Frame*>(&control)) {
    const QRect caption = frame->CaptionRect();
    return Misfit(what, frame->Caption(), {caption.right() + 1, caption.height()}, widget.size());
  }
  if (const auto* bar = widget.findChild<const QTabBar*>()) return TabsMisfit(what, *bar, widget);
  return {};
}

// The misfits among the captions the window shows, and how many it shows.
QStringList CaptionMisfits(const Form& form, int& measured) {
  QStringList misfits;
  for (const auto& control : form.Controls()) {
    const auto* windowControl = dynamic_cast<const WindowControl*>(control.get());
    // Menus and the file dialog have no place on the window.
    if (!windowControl || !windowControl->Widget() || !InSight(*windowControl->Widget(), form))
      continue;
    ++measured;
    const QString misfit = CaptionMisfit(*windowControl);
    if (!misfit.isEmpty()) misfits << misfit;
  }
  return misfits;
}

// The misfits among the help texts in the status label.
QStringList HelpMisfits(const BuiltWindow& window) {
  QStringList misfits;
  if (window.help.empty()) return misfits;
  const auto* label = qobject_cast<const QLabel*>(window.form->Get<Label>(window.statusLabel).Widget());
  for (const ControlHelp& help : window.help) {
    const QString text = ToDisplayLineBreaks(help.text);
    const QString misfit = Misfit("help of " + help.control->ObjectName(), text,
                                  WrappedSize(*label, text), label->size());
    if (!misfit.isEmpty()) misfits << misfit;
  }
  return misfits;
}

class TextsFitTest : public ::testing::TestWithParam<WindowCase> {
 protected:
  void SetUp() override {
    testkit::EnsureApplication();
    SetHost(std::make_unique<TestHost>());
  }
  void TearDown() override { SetHost(nullptr); }
};

TEST_P(TextsFitTest, EveryCaptionAndHelpTextFitsItsControl) {
  const BuiltWindow window = GetParam().build();
  ASSERT_DOUBLE_EQ(TwipsPerPixel(), 15.0);
  QStringList misfits;
  int measured = 0;
  for (int page = 0; page < window.pages; ++page) {
    window.showPage(page);
    misfits << CaptionMisfits(*window.form, measured);
  }
  misfits.removeDuplicates();
  misfits << HelpMisfits(window);
  EXPECT_GT(measured, 0);
  EXPECT_EQ(misfits, QStringList())
      << "font " << window.form->ClientWidget()->font().toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothViewers, TextsFitTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
