#include "details/gridexport.h"

#include "stock/gridexport.h"
#include "ui/form.h"
#include "ui/grid.h"

namespace details {

void ExportGridToWorkbook(ui::FlexGrid& grid, ui::Label& notice, ui::Label& progress,
                          const std::string& code) {
  // The workbook takes the window's caption as its name.
  stock::ExportGridToExcel(grid, notice, progress, code, "Object Creation Error", grid.form().Caption());
}

}  // namespace details
