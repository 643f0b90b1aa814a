// Internal: rows of the media file list: finding, inserting, moving and selecting them, and the chooser's path filter.
#pragma once

#include "converter/file_list_ctrl.h"
#include "kernel/collections.h"
#include "ui/ui.h"

// The row that keeps exactly that path, or -1.
int FindMediaRow(const CFileListCtrl& list, const CString& path);
// The first selected row, or -1.
int FirstSelectedRow(const CListCtrl& list);
// Inserts a row for path at index, with the state text in column 1; answers the row's index.
int InsertMediaRow(CFileListCtrl& list, int index, const CString& path, const CString& stateText);
// The words a row's state begins with in the language in use: waiting, converted and failed.
struct RowStateWords {
    CString pending, done, failed;
};
RowStateWords CurrentRowStateWords();
// Puts each row's state word of one language into another's, keeping what follows it (the output or the error).
void RelabelRowStates(CListCtrl& list, const RowStateWords& from, const RowStateWords& to);
// Moves row from to index to (both within the list), keeping its texts (up to three) and item data, and selecting it.
void MoveMediaRow(CListCtrl& list, int from, int to);
// Selects only that row.
void SelectOnlyRow(CListCtrl& list, int row);
// Appends to paths each candidate that names an existing regular file (folders and missing files are left out).
void KeepMediaFiles(const CStringArray& candidates, CStringArray& paths);
