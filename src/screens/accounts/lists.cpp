#include "screens/accounts/lists.h"

#include "screens/common/grid.h"
#include "screens/common/textbox.h"

namespace zelvor {

// Grid::row gives 0 when no cell is current; data rows start at 1.
void copyCurrentCell(const Grid* list, TextBox* field)
{
    if (list->row() >= 1)
        field->setText(list->currentText());
}

} // namespace zelvor
