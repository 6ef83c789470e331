// The lists follow the disk: the main window's answer to WM_DIRCHANGED, which the platform posts
// when the watched current directory changes (WatchCurrentDirectory, list_refresh.h).
#pragma once

#include "win16.h"

// Refills both lists as a refresh does, keeping what the user sees: the selected name stays
// selected while it exists (else the entry now at its place is), the top index stays, and the
// filter and the drive popup are untouched. A list that did not change is not drawn again (the
// status pane, which shows the selected file's present size, is the main window's to check). When the current directory itself has
// gone, the lists show the nearest ancestor on the same drive that can be entered, and when
// even the drive's own folder has gone, "No files" and an empty directory list.
void FollowDiskChange();
