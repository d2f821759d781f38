// The name, location and SQL searches: the statements they open, their
// messages, the sort fall-back after a type mismatch and their error paths.
#include "tests/testkit/gravelight/GravelightTest.h"

#include "tools/democd/Cemetery.h"

#include "browser/core/Selection.h"
#include "platform/jetsql/StatementLimits.h"
#include "platform/vb/Conversions.h"
#include "tests/testkit/Errors.h"

#include <QFile>
#include <optional>
#include <utility>

namespace {

using forms::mb::Abort;
using forms::mb::Ignore;

const QString kPlacement =
    " ORDER BY Sheet1.Cemetery, Sheet1.Section, val(Sheet1.ROW), Sheet1.LOT, val(Sheet1.STONE);";
const QString kPlain =
    " ORDER BY Sheet1.Cemetery, Sheet1.Section, Sheet1.ROW, Sheet1.LOT, Sheet1.STONE;";
const QString kNames = " ORDER BY Sheet1.LASTNAME, Sheet1.GIVEN;";

const QString kTickTheBoxes = "You must select the checkboxes of the items you are searching for";
const QString kOnlyNumbers = "Only numbers are allowed in the ROW Search";
const QString kNoResults = "No Results With Current Search Criteria";
const QString kNameFallback =
    "Unable to Sort Numbers in Row & Column in a Natural Order, Sorting Alternate Method\r\n"
    "This is caused by leaving a Row Field or Stone Field Blank";
const QString kLocationFallback =
    "Unable to Sort Numbers in Row & Column in a Natural Order, Sorting Alternate Method\r\n"
    "This can be caused by a Blank Row or Stone Field\r\n"
    "This is normal for early versions of Gravesmith Databases and sorting will be correct.";
const QString kCheckEntry = "\r\nCheck your entry and try again.";

const char* const kNavigation[] = {"CMD_MoveFirst", "CMD_MovePrev", "CMD_MoveNext",
                                   "CMD_MoveLast"};
const char* const kSearchBoxes[] = {"LastnameText", "FirstnameText", "LocRowText",
                                    "LocSectionText", "LocCemeteryNameText",
                                    "SelectionQueryText"};
const char* const kCheckBoxes[] = {"Lastname_Checkbox", "Firstname_Checkbox", "LocRow_Checkbox",
                                   "LocSection_CheckBox", "LocCemetery_Checkbox"};

democd::Record Grave(const QString& last, const QString& given, const QString& cemetery,
                     const QString& section, const vb::Variant& row,
                     const vb::Variant& stone = QString("1")) {
  return {{"LASTNAME", last}, {"GIVEN", given}, {"Cemetery", cemetery}, {"Section", section},
          {"ROW", row},       {"LOT", QString("1")}, {"STONE", stone}};
}

// The cemetery every table case searches.
std::vector<democd::Record> Graves() {
  democd::Record jones = Grave("Jones", "Jim", "Oak Hill", "B", QString("12"));
  jones.insert("Custom1", QString("ABC"));
  return {Grave("A'B", "Ann", "Oak Hill", "A", QString("3")),
          Grave("Smith", "John", "Oak Hill", "A", QString("7")),
          Grave("Smythe", "Jane", "Elm Park", "B", QString("7")),
          Grave("Smith", "Bob", "St Mary's", " A", QString(" 7 ")),
          jones};
}

}  // namespace

class SearchesTest : public GravelightTest {
 protected:
  void SetUp() override {
    GravelightTest::SetUp();
    browser::SetStatementObserverForTesting([this](const QString& s) { opened_ << s; });
  }
  void TearDown() override {
    browser::SetStatementObserverForTesting(nullptr);
    GravelightTest::TearDown();
  }

  QString StartOn(const std::vector<jetwriter::Table>& tables) {
    const QString path = WriteDatabase(tables);
    Start(WriteLaunchFile("cem.mdb"));
    Forget();
    return path;
  }
  QString StartOn(const std::vector<democd::Record>& rows) {
    return StartOn({Sheet1(rows), Versht(QString("3.00"), QString("0"))});
  }
  // From here on, statements and prompts count anew.
  void Forget() {
    opened_.clear();
    promptsBefore_ = Prompts().size();
  }
  const QStringList& Opened() const { return opened_; }
  QStringList NewPrompts() const { return Prompts().mid(promptsBefore_); }

  void ByName(bool byName) {
    WindowForm().Get<forms::OptionButton>(byName ? "SortOption1" : "SortOption2").SetValue(true);
  }
  // Every search box and check box emptied, the labels back to their
  // defaults, placement order, and the whole table selected again.
  void Reset() {
    for (const char* box : kSearchBoxes) Box(box).SetText(QString());
    for (const char* check : kCheckBoxes) Check(check).SetValue(0);
    for (int i = 0; i < 5; ++i) Box("Text6", i).SetText("Custom" + QString::number(i + 1));
    ByName(false);
    Window().CMD_SelectAll_Click();
    Forget();
  }
  // The last names of the current selection in its order, from its first row.
  QStringList Found() {
    QStringList names;
    dao::Recordset* rs = Window().MainRecordSet();
    if (!rs || rs->AbsolutePosition() < 0) return names;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
      names << vb::CStr(rs->Fields()("LASTNAME").Value());
    rs->MoveFirst();
    return names;
  }
  bool NavigationEnabled() {
    int enabled = 0;
    for (const char* name : kNavigation) enabled += Button(name).Enabled();
    EXPECT_TRUE(enabled == 0 || enabled == 4) << enabled << " of 4 navigation buttons enabled";
    return enabled == 4;
  }
  // What the window shows of the current record.
  QStringList Shown() {
    QStringList shown;
    for (int i = 0; i <= 14; ++i) shown << Box("txtfields", i).Text();
    shown << Box("IndividualsTextbox").Text();
    return shown;
  }
  qint64 ShownPicture() {
    return WindowForm().Get<forms::Image>("Image1").Picture().Image().cacheKey();
  }
  // The error log's question for a failed step of `procedure`.
  static bool AsksAbout(const QString& prompt, int number, const QString& procedure) {
    return prompt.startsWith(QString("Error %1 (").arg(number)) &&
           prompt.contains(") Process: " + procedure + ".FormGravelightMain ln# 0");
  }

 private:
  QStringList opened_;
  qsizetype promptsBefore_ = 0;
};

// Each case sets boxes by code (their check boxes follow), then overrides
// check boxes, chooses the order and presses the search button.
TEST_F(SearchesTest, StatementsAndMessagesOfTheThreeSearches) {
  struct Case {
    const char* what;
    const char* button;
    std::vector<std::pair<QString, QString>> texts;
    std::vector<std::pair<QString, int>> ticks;
    bool byName;
    QStringList opened;
    QStringList prompts;
    QString selected;  // LBL_RecordsSelected afterwards
    QStringList found;  // the window's selection afterwards
    // The row box and its check box afterwards, where the case says.
    std::optional<std::pair<QString, int>> rowAfter = std::nullopt;
  };
  const QString where = "SELECT * FROM Sheet1 WHERE ";
  const Case cases[] = {
      {"trimmed last name, apostrophe doubled", "CMD_NameFindSort",
       {{"LastnameText", " A'B "}}, {}, false,
       {where + "Lastname LIKE 'A''B'" + kPlacement}, {}, "1", {"A'B"}},
      {"both names in name order", "CMD_NameFindSort",
       {{"LastnameText", "Sm*"}, {"FirstnameText", "J*"}}, {}, true,
       {where + "Lastname LIKE 'Sm*' AND Given Like 'J*'" + kNames}, {}, "2",
       {"Smith", "Smythe"}},
      {"given name alone, placement order", "CMD_NameFindSort",
       {{"FirstnameText", "j*"}}, {}, false,
       {where + "Given Like 'j*'" + kPlacement}, {}, "3", {"Smythe", "Smith", "Jones"}},
      {"a name typed but its box unticked", "CMD_NameFindSort",
       {{"LastnameText", "Smith"}}, {{"Lastname_Checkbox", 0}}, false,
       {}, {kTickTheBoxes}, "5", {"Smythe", "A'B", "Smith", "Jones", "Smith"}},
      {"no name found", "CMD_NameFindSort",
       {{"LastnameText", "Zz*"}}, {}, false,
       {where + "Lastname LIKE 'Zz*'" + kPlacement}, {kNoResults}, "0", {}},
      {"row 12a alone", "CMD_LocationFindSort",
       {{"LocRowText", "12a"}}, {}, false,
       {}, {kOnlyNumbers, kTickTheBoxes}, "5", {"Smythe", "A'B", "Smith", "Jones", "Smith"},
       std::pair<QString, int>("", 0)},
      {"row 12a with a section", "CMD_LocationFindSort",
       {{"LocRowText", "12a"}, {"LocSectionText", "B"}}, {}, false,
       {where + "[Section] like 'B'" + kPlacement}, {kOnlyNumbers}, "2", {"Smythe", "Jones"},
       std::pair<QString, int>("", 0)},
      {"row ticked by hand over an empty text", "CMD_LocationFindSort",
       {}, {{"LocRow_Checkbox", 1}}, false,
       {where + "[ROW] = ''" + kPlacement}, {kOnlyNumbers, kNoResults}, "0", {},
       std::pair<QString, int>("", 1)},
      {"row with blanks goes in untrimmed", "CMD_LocationFindSort",
       {{"LocRowText", " 7 "}}, {}, false,
       {where + "[ROW] = ' 7 '" + kPlacement}, {}, "1", {"Smith"},
       std::pair<QString, int>(" 7 ", 1)},
      {"row, section and cemetery in that order", "CMD_LocationFindSort",
       {{"LocCemeteryNameText", "Oak*"}, {"LocSectionText", "A"}, {"LocRowText", "7"}}, {},
       false,
       {where + "[ROW] = '7' AND [Section] like 'A' AND [Cemetery] like 'Oak*'" + kPlacement},
       {}, "1", {"Smith"}},
      {"row and cemetery", "CMD_LocationFindSort",
       {{"LocRowText", "7"}, {"LocCemeteryNameText", "*"}}, {}, false,
       {where + "[ROW] = '7' AND [Cemetery] like '*'" + kPlacement}, {}, "2",
       {"Smythe", "Smith"}},
      {"untrimmed section, cemetery with an apostrophe, name order", "CMD_LocationFindSort",
       {{"LocSectionText", " A"}, {"LocCemeteryNameText", "St Mary's"}}, {}, true,
       {where + "[Section] like ' A' AND [Cemetery] like 'St Mary''s'" + kNames}, {}, "1",
       {"Smith"}},
      {"no box ticked for the location", "CMD_LocationFindSort",
       {{"LocSectionText", "A"}}, {{"LocSection_CheckBox", 0}}, false,
       {}, {kTickTheBoxes}, "5", {"Smythe", "A'B", "Smith", "Jones", "Smith"}},
      {"custom label, whole statement lower case", "CMD_CustomFindSort",
       {{"Text6(0)", " Plot Owner "}, {"SelectionQueryText", "  [PLOT OWNER] = 'ABC'  "}}, {},
       false, {where + "custom1 = 'abc'" + kPlacement}, {}, "1", {"Jones"}},
      {"an empty label is [], double quotes as typed", "CMD_CustomFindSort",
       {{"Text6(1)", ""}, {"SelectionQueryText", "[] Is Null AND Lastname=\"Smith\""}}, {},
       true, {where + "custom2 is null and lastname=\"smith\"" + kNames}, {}, "2",
       {"Smith", "Smith"}},
      {"empty condition", "CMD_CustomFindSort",
       {}, {}, false,
       {where + kPlacement}, {"Error:  3075" + kCheckEntry}, "0",
       {"Smythe", "A'B", "Smith", "Jones", "Smith"}},
      {"the engine's own table, as a table the database lacks", "CMD_CustomFindSort",
       {{"SelectionQueryText", "(SELECT COUNT(*) FROM sqlite_master) > 0"}}, {}, false,
       {where + "(select count(*) from sqlite_master) > 0" + kPlacement},
       {"Error:  3078" + kCheckEntry}, "0", {"Smythe", "A'B", "Smith", "Jones", "Smith"}},
      {"condition without a row", "CMD_CustomFindSort",
       {{"SelectionQueryText", "Lastname = 'Nobody'"}}, {}, false,
       {where + "lastname = 'nobody'" + kPlacement}, {kNoResults}, "0", {}},
  };
  StartOn(Graves());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    for (const auto& [box, text] : c.texts) Box(box).SetText(text);
    for (const auto& [check, value] : c.ticks) Check(check).SetValue(value);
    ByName(c.byName);
    Button(c.button).Click();
    EXPECT_EQ(Opened(), c.opened);
    EXPECT_EQ(NewPrompts(), c.prompts);
    EXPECT_EQ(Lbl("LBL_RecordsSelected").Caption(), c.selected);
    EXPECT_EQ(NavigationEnabled(), c.selected != "0");
    EXPECT_EQ(Found(), c.found);
    if (c.rowAfter) {
      EXPECT_EQ(Box("LocRowText").Text(), c.rowAfter->first);
      EXPECT_EQ(Check("LocRow_Checkbox").Value(), c.rowAfter->second);
    }
  }
  for (const forms::MessageBoxRequest& box : Host().MessageBoxes()) {
    EXPECT_EQ(box.flags, 0) << box.prompt.toStdString();
    EXPECT_EQ(box.title, "Gravelight") << box.prompt.toStdString();
  }
  EXPECT_TRUE(ErrorLogLines().isEmpty());
}

// An empty result: the name and location searches leave the record shown
// before on display; the SQL search has emptied the fields and shows the
// placeholder. Only the SQL search enables the two search buttons.
TEST_F(SearchesTest, EmptyResultKeepsOrClearsTheRecordAndOnlySqlEnablesTheSearchButtons) {
  struct Case {
    const char* button;
    const char* box;
    const char* text;
    bool fieldsKept;
    bool enablesSearchButtons;
  };
  const Case cases[] = {
      {"CMD_NameFindSort", "LastnameText", "Nobody", true, false},
      {"CMD_LocationFindSort", "LocCemeteryNameText", "Nowhere", true, false},
      {"CMD_CustomFindSort", "SelectionQueryText", "Lastname = 'Nobody'", false, true},
      {"CMD_NameFindSort", "LastnameText", "Smith", true, false},
      {"CMD_CustomFindSort", "SelectionQueryText", "Lastname = 'Smith'", true, true},
  };
  StartOn(Graves());
  const qint64 placeholder =
      WindowForm().Get<forms::Image>("Image2").Picture().Image().cacheKey();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.text);
    Reset();
    Window().CMD_MoveNext_Click();  // something other than a search's first row
    const QStringList before = Shown();
    const qint64 pictureBefore = ShownPicture();
    ASSERT_NE(before.join(""), "");
    Button("CMD_NameFindSort").SetEnabled(false);
    Button("CMD_LocationFindSort").SetEnabled(false);
    Box(c.box).SetText(c.text);
    Button(c.button).Click();
    const bool found = Lbl("LBL_RecordsSelected").Caption() != "0";
    EXPECT_EQ(NewPrompts(), found ? QStringList() : QStringList{kNoResults});
    if (!found) {
      EXPECT_EQ(Lbl("LBL_NavCurrentRecordNumber").Caption(), "0");
      EXPECT_FALSE(NavigationEnabled());
      if (c.fieldsKept) {
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(ShownPicture(), pictureBefore);
      } else {
        EXPECT_EQ(Shown().mid(0, 15), QStringList(15, QString()));
        EXPECT_EQ(Shown().at(15), before.at(15));  // the record text stays
        EXPECT_EQ(ShownPicture(), placeholder);
      }
    } else {
      EXPECT_EQ(Lbl("LBL_NavCurrentRecordNumber").Caption(), "1");
      EXPECT_TRUE(NavigationEnabled());
      EXPECT_NE(Shown(), before);
    }
    EXPECT_EQ(Button("CMD_NameFindSort").Enabled(), c.enablesSearchButtons);
    EXPECT_EQ(Button("CMD_LocationFindSort").Enabled(), c.enablesSearchButtons);
  }
}

// A blank stone makes the engine's val() fail on the natural placement
// order (3464): each search then opens its replacement, with its own word.
// A condition that outlasts the statement's time limit ends with 3360 and
// is reported like any failing condition; the window answers the next search.
TEST_F(SearchesTest, AConditionPastTheTimeLimitIsReportedAndTheNextSearchWorks) {
  StartOn(Graves());
  {
    // Far more than the open of the database takes, far less than the
    // search: it builds a text of 60 million characters for every row.
    const jetsql::StatementLimitForTesting shortLimit(20);
    Box("SelectionQueryText").SetText("Len(String(60000000, 'a') & LastName) > 0");
    Button("CMD_CustomFindSort").Click();
  }
  EXPECT_EQ(NewPrompts(), QStringList({"Error:  3360" + kCheckEntry}));
  Box("SelectionQueryText").SetText("Lastname = 'Jones'");
  Button("CMD_CustomFindSort").Click();
  EXPECT_EQ(Found(), QStringList({"Jones"}));
  EXPECT_TRUE(NavigationEnabled());
  EXPECT_EQ(NewPrompts().size(), 1);
}

TEST_F(SearchesTest, TypeMismatchOpensTheReplacementWithTheSearchsMessage) {
  struct Case {
    const char* what;
    const char* button;
    const char* box;
    const char* text;
    bool byName;
    QStringList opened;
    QStringList prompts;  // leading prompts
  };
  const QString where = "SELECT * FROM Sheet1 WHERE ";
  const Case cases[] = {
      {"name search", "CMD_NameFindSort", "LastnameText", "Blank", false,
       {where + "Lastname LIKE 'Blank'" + kPlacement, where + "Lastname LIKE 'Blank'" + kPlain},
       {kNameFallback}},
      {"location search: the unquoted row, blanks kept", "CMD_LocationFindSort", "LocRowText",
       " 7 ", false,
       {where + "[ROW] = ' 7 '" + kPlacement, where + "[ROW] =  7 " + kPlain},
       {kLocationFallback}},
      {"location search without a row: the same condition", "CMD_LocationFindSort",
       "LocSectionText", "Z", false,
       {where + "[Section] like 'Z'" + kPlacement, where + "[Section] like 'Z'" + kPlain},
       {kLocationFallback}},
      {"SQL search: silent", "CMD_CustomFindSort", "SelectionQueryText", "Given = 'x'", false,
       {where + "given = 'x'" + kPlacement, where + "given = 'x'" + kPlain}, {}},
      {"SQL search: a condition that fails twice is reported", "CMD_CustomFindSort",
       "SelectionQueryText", "val(Stone) > 0", true,
       {where + "val(stone) > 0" + kNames, where + "val(stone) > 0" + kNames},
       {"Error:  3464" + kCheckEntry}},
  };
  StartOn({Grave("Blank", "x", "Oak Hill", "Z", QString(" 7 "), vb::Variant::Null()),
           Grave("Other", "y", "Oak Hill", "Y", QString("2"))});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Box(c.box).SetText(c.text);
    ByName(c.byName);
    Button(c.button).Click();
    EXPECT_EQ(Opened(), c.opened);
    EXPECT_EQ(NewPrompts().mid(0, c.prompts.size()), c.prompts);
  }
}

// Text compared with a number column: Jet answers 3464, which the location
// search takes for an early database whose ROW is a number.
class NumberRowTest : public SearchesTest {
 protected:
  void SetUp() override {
    SearchesTest::SetUp();
    auto columns = democd::Sheet1Columns();
    for (auto& column : columns)
      if (column.name == "Row") column.type = jetwriter::ColumnType::Long;
    std::vector<democd::Record> rows;
    for (int row : {9, 7, 10})
      rows.push_back(Grave("Row" + QString::number(row), "x", "Oak Hill", "A", row));
    const QString path = StartOn({Sheet1(rows, columns), Versht(QString("3.00"), QString("0"))});
    auto db = dao::DBEngine().Workspaces(0).OpenDatabase(path, false, true);
    if (testutil::ErrorOf([&] { db->OpenRecordset("SELECT * FROM Sheet1 WHERE [ROW] = '7'"); }) !=
        3464)
      GTEST_SKIP() << "the database layer does not yet answer text against a number column "
                      "with 3464";
  }
};

TEST_F(NumberRowTest, PlacementOrderOpensTheNumericRowTerm) {
  Box("LocRowText").SetText("7");
  Button("CMD_LocationFindSort").Click();
  const QString where = "SELECT * FROM Sheet1 WHERE ";
  EXPECT_EQ(Opened(), QStringList({where + "[ROW] = '7'" + kPlacement, where + "[ROW] = 7" + kPlain}));
  EXPECT_EQ(NewPrompts(), QStringList{kLocationFallback});
  EXPECT_EQ(Found(), QStringList{"Row7"});
}

// Under name order the same statement fails again: no second word, and the
// window goes on with the selection it held.
TEST_F(NumberRowTest, NameOrderFailingTwiceGoesOnWithThePreviousSelection) {
  ByName(true);
  Box("LocRowText").SetText("7");
  Button("CMD_LocationFindSort").Click();
  const QString statement = "SELECT * FROM Sheet1 WHERE [ROW] = '7'" + kNames;
  EXPECT_EQ(Opened(), QStringList({statement, statement}));
  EXPECT_EQ(NewPrompts(), QStringList{kLocationFallback});
  EXPECT_EQ(Lbl("LBL_RecordsSelected").Caption(), "3");
  EXPECT_EQ(Lbl("LBL_NavCurrentRecordNumber").Caption(), "1");
  EXPECT_TRUE(NavigationEnabled());
  EXPECT_EQ(Found(), QStringList({"Row7", "Row9", "Row10"}));
}

// The database file vanishes after start: each search meets the failed
// connection where its own error handling puts it.
TEST_F(SearchesTest, FailedConnectionGoesWhereEachSearchSendsIt) {
  struct Case {
    const char* what;
    const char* button;
    const char* box;
    const char* text;
    std::vector<int> answers;  // to the error log's question
    QStringList opened;        // conditions opened
    bool logged;
    QString selected;
    QString prompt;            // the report, when there is one
  };
  const Case cases[] = {
      {"name search reports the number", "CMD_NameFindSort", "LastnameText", "Smith", {}, {},
       false, "0", "Error:  3024"},
      {"location with a row: skipped, the old connection serves", "CMD_LocationFindSort",
       "LocRowText", "7", {}, {"[ROW] = '7'"}, false, "2", ""},
      {"location without a row: asked, Abort leaves", "CMD_LocationFindSort", "LocSectionText",
       "A", {Abort}, {}, true, "0", ""},
      {"location without a row: asked, Ignore goes on", "CMD_LocationFindSort",
       "LocSectionText", "A", {Ignore}, {"[Section] like 'A'"}, true, "2", ""},
      {"SQL search: asked, Abort leaves", "CMD_CustomFindSort", "SelectionQueryText",
       "Lastname = 'Smith'", {Abort}, {}, true, "0", ""},
      {"SQL search: asked, Ignore goes on", "CMD_CustomFindSort", "SelectionQueryText",
       "Lastname = 'Smith'", {Ignore}, {"lastname = 'smith'"}, true, "2", ""},
  };
  StartOn(Graves());
  const QString native = DataFolder() + "/cem.mdb";
  QFile::copy(native, native + ".kept");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(native);
    QFile::copy(native + ".kept", native);
    Reset();
    ASSERT_TRUE(QFile::remove(native));
    const qsizetype logBefore = ErrorLogLines().size();
    for (int answer : c.answers) Host().QueueMessageBoxAnswer(answer);
    Box(c.box).SetText(c.text);
    Button(c.button).Click();
    QStringList conditions;
    for (const QString& s : Opened())
      conditions << s.mid(QString("SELECT * FROM Sheet1 WHERE ").size()).section(" ORDER BY", 0, 0);
    EXPECT_EQ(conditions, c.opened);
    EXPECT_EQ(Lbl("LBL_RecordsSelected").Caption(), c.selected);
    const QStringList prompts = NewPrompts();
    if (c.logged) {
      ASSERT_EQ(prompts.size(), 1);
      EXPECT_TRUE(AsksAbout(prompts.at(0), 3024, QString(c.button) + "_Click"))
          << prompts.at(0).toStdString();
      EXPECT_EQ(Host().MessageBoxes().back().title, "Error Encountered");
      EXPECT_EQ(ErrorLogLines().size(), logBefore + 1);
    } else {
      EXPECT_EQ(prompts, c.prompt.isEmpty() ? QStringList() : QStringList{c.prompt});
      EXPECT_EQ(ErrorLogLines().size(), logBefore);
    }
    EXPECT_EQ(NavigationEnabled(), c.selected != "0" || c.answers == std::vector<int>{Abort});
    EXPECT_EQ(Host().PendingMessageBoxAnswers(), 0u);
  }
}
