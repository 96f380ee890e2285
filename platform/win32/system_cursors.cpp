// Pictures of the system cursors, small and plain: the headless host never
// shows them on a screen, but a rendered view or a log may.
#include "platform/win32/system_cursors.h"

#include <vector>

namespace platform {
namespace {

// Builds a constant table of cursor pictures on first use and looks entries up in it by number. A
// picture is a list of equally long strings, one per pixel row from the top, and the hot spot
// counts columns and rows from 0 at the top left: {3, 0} in IDC_HAND is the fourth character of
// the first row, the fingertip. Make moves the rows in, while the name remains a view, so it has
// to come from text that lives as long as the table, as the literals here do.
SystemCursor Make(WORD number, std::string_view name, POINT hotSpot, std::vector<std::string> rows) {
  return SystemCursor{number, name, CursorImage{ResourceKey(number), hotSpot, std::move(rows)}};
}

// The table is built once and never changed afterwards, so the addresses of its entries hold until
// the program ends. FindSystemCursor relies on that when it hands one out.
const std::vector<SystemCursor>& SystemCursors() {
  static const std::vector<SystemCursor> cursors = {
      Make(32512, "IDC_ARROW", {0, 0},
           {"#..........", "##.........", "#o#........", "#oo#.......", "#ooo#......", "#oooo#.....", "#ooooo#....",
            "#oooooo#...", "#ooo####...", "#o#o#......", "##..#o#....", "#....#o#...", ".....##...."}),
      Make(32513, "IDC_IBEAM", {3, 6},
           {"###.###", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...",
            "...#...", "...#...", "###.###"}),
      Make(32514, "IDC_WAIT", {5, 6},
           {"###########", "#ooooooooo#", ".#ooooooo#.", "..#ooooo#..", "...#ooo#...", "....#o#....", ".....#.....",
            "....#o#....", "...#ooo#...", "..#ooooo#..", ".#ooooooo#.", "#ooooooooo#", "###########"}),
      Make(32515, "IDC_CROSS", {5, 5},
           {".....#.....", ".....#.....", ".....#.....", ".....#.....", ".....#.....", "#####.#####", ".....#.....",
            ".....#.....", ".....#.....", ".....#.....", ".....#....."}),
      Make(32642, "IDC_SIZENWSE", {4, 4},
           {"####.....", "##.......", "#.#......", "#..#.....", "....#....", ".....#..#", "......#.#", ".......##",
            ".....####"}),
      Make(32643, "IDC_SIZENESW", {4, 4},
           {".....####", ".......##", "......#.#", ".....#..#", "....#....", "#..#.....", "#.#......", "##.......",
            "####....."}),
      Make(32644, "IDC_SIZEWE", {5, 2}, {"..#.....#..", ".##.....##.", "###########", ".##.....##.", "..#.....#.."}),
      Make(32645, "IDC_SIZENS", {2, 5},
           {"..#..", ".###.", "#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####", ".###.", "..#.."}),
      Make(32646, "IDC_SIZEALL", {5, 5},
           {".....#.....", "....###....", ".....#.....", ".....#.....", ".#...#...#.", "###########", ".#...#...#.",
            ".....#.....", ".....#.....", "....###....", ".....#....."}),
      Make(32648, "IDC_NO", {5, 5},
           {"...#####...", ".##.....##.", ".#.....#.#.", "#.....#...#", "#....#....#", "#...#.....#", "#..#......#",
            ".#.#.....#.", ".##.....##.", "...#####..."}),
      Make(32649, "IDC_HAND", {3, 0},
           {"...##......", "..#oo#.....", "..#oo#.....", "..#oo###...", "..#oo#oo##.", "###oo#oo#o#", "#o#ooooooo#",
            "#ooooooooo#", ".#oooooooo#", "..#ooooooo#", "...#ooooo#.", "....#####.."}),
  };
  return cursors;
}

}  // namespace

// A linear scan is enough for so short a table, and as the numbers are distinct the first match is
// the only one. The caller gets a pointer into the shared table and must not free it.
const SystemCursor* FindSystemCursor(WORD number) {
  for (const SystemCursor& cursor : SystemCursors()) {
    if (cursor.number == number) return &cursor;
  }
  // Gaps in the numbering end here too: 32647 lies between two entries but has none.
  return nullptr;
}

}  // namespace platform
