// Painting of the main window: the raised edge, the drawn caption bar and the sunken frames
// around the two lists and the drive field.
#pragma once

void PaintMainWindow();
