#pragma once
// The last change of folder at start-up: once the main window has been
// created (its constructor leaves the data root current), the Images folder
// of the data root becomes the current folder for the message loop.

// Enters the sub-folder "Images" of the current folder (whatever the case of
// its name). When it cannot be entered the current folder stays as it is and
// nothing is reported.
void EnterImagesFolder();
