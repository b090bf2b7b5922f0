#pragma once

class QWidget;

// Closes window as soon as no modal window (a message box or a dialog) stands in the way: every one
// open now is closed, as its OK or its Cancel would close it, the code that opened it runs on to
// its end once its event loop has returned, and then window is closed from the event loop. A box
// that code opens meanwhile (one outcome after another) is closed the same way.
//
// A window closed while a modal window's own event loop runs would free what the code that opened
// the box goes on using once the box returns; this is how such a close waits for that code.
void CloseAfterModalWindows(QWidget& window);

// Whether a modal window is open.
bool ModalWindowOpen();
