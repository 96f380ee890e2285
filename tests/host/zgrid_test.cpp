// The grid window as a person types into it: a read-only column refuses,
// a column's limit cuts between characters, typing into the last row of a
// grid that adds records makes another row, and the grid made over a
// control is found from that control.
#include "host/zgrid/grid_window.h"
#include "tests/host/control_recording_section.h"

namespace {

constexpr UINT kGridId = 1230;

class GridWindowTest : public RecordingSectionFixture {
 protected:
  // Column 0 takes three bytes a cell; column 1 is read-only.
  void Make(DWORD flags) {
    ZGridColumnDefinition name;
    name.readOnly = 0;
    name.textLimit = 3;
    columns_[0].SetColumnDefinition(name);
    const ZGridColumn* columns[] = {&columns_[0], &columns_[1]};
    ASSERT_TRUE(grid_.Create({flags, RECT{4, 4, 104, 64}, columns, 2}, &section_, kGridId));
    grid_.CreateEmptyRecord();
  }
  std::string Cell(int row, int column) {
    std::string text;
    EXPECT_TRUE(grid_.GetCellString(row, column, &text));
    return text;
  }

  ZGridColumn columns_[2];
  ZGridWindow grid_;
};

TEST_F(GridWindowTest, TypingFollowsTheColumnsAndGrowsTheGrid) {
  Make(kGridAddsRecords);
  EXPECT_FALSE(grid_.TypeIntoCell(0, 1, "x"));
  EXPECT_TRUE(grid_.TypeIntoCell(0, 0, "a\xC3\xA9z"));  // "aéz": the é's two bytes stay together
  EXPECT_EQ(Cell(0, 0), "a\xC3\xA9");
  EXPECT_EQ(grid_.GetRecordCount(), 2);
  EXPECT_TRUE(grid_.TypeIntoCell(0, 0, "ab"));
  EXPECT_EQ(grid_.GetRecordCount(), 2);
  const struct {
    int row;
    int column;
  } missing[] = {{-1, 0}, {2, 0}, {0, 2}, {0, -1}};
  for (const auto& cell : missing) EXPECT_FALSE(grid_.TypeIntoCell(cell.row, cell.column, "x")) << cell.row;
  // The program's own writes are not the user's typing: no limit, no new row.
  EXPECT_TRUE(grid_.SetCellString(1, 1, "read-only to the user"));
  EXPECT_EQ(Cell(1, 1), "read-only to the user");
  EXPECT_EQ(grid_.GetRecordCount(), 2);
}

TEST_F(GridWindowTest, AGridThatAddsNoRecordsKeepsItsRows) {
  Make(0);
  EXPECT_TRUE(grid_.TypeIntoCell(0, 0, "a"));
  EXPECT_EQ(grid_.GetRecordCount(), 1);
  EXPECT_TRUE(grid_.InsertEmptyRecord(1));
  EXPECT_FALSE(grid_.InsertEmptyRecord(3));
  EXPECT_EQ(grid_.GetRecordCount(), 2);
}

TEST_F(GridWindowTest, TheGridMadeOverAControlIsFoundFromIt) {
  const HWND placeholder = CreateWindowEx(0, "Static", "", WS_CHILD, 4, 4, 100, 60, section_.GetSafeHwnd(),
                                          static_cast<INT_PTR>(kGridId), nullptr, nullptr);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(ZGridWindow::OfControl(placeholder), nullptr);
  Make(kGridAddsRecords);
  EXPECT_EQ(ZGridWindow::OfControl(placeholder), &grid_);
  EXPECT_EQ(ZGridWindow::OfControl(grid_.GetSafeHwnd()), &grid_);
  EXPECT_EQ(ZGridWindow::OfWindow(placeholder), nullptr);
  DestroyWindow(placeholder);
}

}  // namespace
