#pragma once
// The user's mouse on a grid view, through the screen driver's input path: the grid takes the focus,
// the record becomes the dataset's current record, and exceptions go to the form's application.
#include "cxGrid.h"

// With multi-select, Ctrl toggles the record's selection and a plain click selects only it.
void UserClickRecord(TcxCustomGridTableView* view, int recordIndex, TShiftState shift = {});
void UserDblClickRecord(TcxCustomGridTableView* view, int recordIndex, TcxGridColumn* column = nullptr);
// Types a value into a cell: the column's OnValidate may refuse it (its error text is shown);
// otherwise the value reaches the field unless the handler already stored it.
void UserEditCell(TcxCustomGridTableView* view, int recordIndex, TcxGridColumn* column,
                  const std::string& text);
// The ellipsis (or other) button of a button-edit cell.
void UserClickCellButton(TcxCustomGridTableView* view, int recordIndex, TcxGridColumn* column,
                         int buttonIndex = 0);
// Ticks or unticks a check-box cell; the record is posted at once.
void UserToggleCheck(TcxCustomGridTableView* view, int recordIndex, TcxGridColumn* column);
