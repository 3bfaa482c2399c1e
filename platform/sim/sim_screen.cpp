// What a test can ask about the screen: rows of text, cells, the cursor
// and the PC-9800 text video memory.
#include <stdexcept>

#include "platform/sim/sim_impl.h"

namespace ko::sim {

namespace {

void CheckCell(int row, int col) {
  if (row < 1 || row > SimTextScreen::kRows || col < 1 || col > SimTextScreen::kCols)
    throw std::out_of_range("no screen cell at row " + std::to_string(row) + ", column " + std::to_string(col));
}

}  // namespace

std::string SimPlatform::ScreenRow(int row) const {
  CheckCell(row, 1);
  return impl_->con.Screen().RowText(row - 1);
}

std::vector<std::string> SimPlatform::ScreenRows() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= SimTextScreen::kRows; ++r) rows.push_back(ScreenRow(r));
  return rows;
}

std::string SimPlatform::ScreenText() const {
  std::vector<std::string> rows = ScreenRows();
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string text;
  for (size_t i = 0; i < rows.size(); ++i) text += (i ? "\n" : "") + rows[i];
  return text;
}

ScreenCell SimPlatform::CellAt(int row, int col) const {
  CheckCell(row, col);
  return impl_->con.Screen().Cell((row - 1) * SimTextScreen::kCols + col - 1);
}

int SimPlatform::CursorRow() const { return impl_->con.Row() + 1; }
int SimPlatform::CursorCol() const { return impl_->con.Col() + 1; }

void SimPlatform::SetCursor(int row, int col) {
  CheckCell(row, col);
  impl_->con.SetCursor(row - 1, col - 1);
}

bool SimPlatform::CursorHidden() const { return impl_->con.hidden; }
void SimPlatform::SetAnswersCursorQuery(bool answers) { impl_->con.answers_query = answers; }

uint16_t SimPlatform::VramWord(uint16_t seg, int x, int y) const {
  if (x < 0 || x >= SimTextScreen::kCols || y < 0 || y >= SimTextScreen::kRows)
    throw std::out_of_range("no video cell there");
  return impl_->mem.Get16(FarPtr(seg, uint16_t((y * SimTextScreen::kCols + x) * 2)));
}

std::vector<std::string> SimPlatform::UnknownSequences() const { return impl_->con.unknown; }
int SimPlatform::Bells() const { return impl_->con.bells; }

}  // namespace ko::sim
