// Filling the file and directory lists from the current directory and the filter.
#pragma once

#include "win16.h"

// Listing masks of LB_DIR for the two lists and the drive list.
#define FILE_LIST_MASK 0x002F  // every file, read-only, hidden and system ones too; no directories
#define DIR_LIST_MASK 0x8014   // only directories and system entries
#define DRIVE_LIST_MASK 0xC000 // only drives

// Placeholders added to an empty list; other procedures recognise them by exact comparison.
extern const char NoFilesText[];
extern const char NoDirectoriesText[];

// The file pattern of the filter state: "*.*" or, with "exe only" checked, "*.exe".
LPCSTR FilePattern();

// Refills DirList and then FileList from the current directory, adds the placeholders to empty
// lists, selects the first entry of the others, and repaints the status pane if asked to.
void RefreshLists(BOOL repaintStatusPane);

// DirSpec and FileSpec for the current directory and the filter (the patterns of RefreshLists).
void BuildPatterns();

// Steps shared with the drive selector: refill both lists with dirPattern and filePattern and
// settle their selection or placeholder. The main window's watch moves to the current directory
// first.
void FillLists(LPCSTR dirPattern, LPCSTR filePattern);

// Makes MainWindow watch the current directory, so that it hears of changes on disk
// (WM_DIRCHANGED).
void WatchCurrentDirectory();
