#pragma once

namespace zelvor {

class Grid;
class TextBox;

// The type-ahead lists of these screens copy their current cell without checking it;
// a list without data rows has no cell to copy, and the field keeps its text.
void copyCurrentCell(const Grid* list, TextBox* field);

} // namespace zelvor
