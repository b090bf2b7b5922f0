#include "ui/AboutU.h"

// Placeholder until the about box's description lands.
TfrmAbout::TfrmAbout(QWidget* owner) : QDialog(owner) { setWindowTitle("About"); }

TfrmAbout::~TfrmAbout() = default;
