#pragma once

#include <QFont>

// The font of the main window and the new-game dialog: the nearest sans-serif to the one the
// windows were drawn with, at a character height of 11 pixels. Bold labels keep their own weight
// and take the rest from here.
QFont WindowFont();
