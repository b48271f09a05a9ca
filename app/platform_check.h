// The start of the toolkit where no window can be shown.
#pragma once

// Qt ends the process with abort() when none of the platforms it is asked for
// can start (no DISPLAY, an X server that does not answer, Wayland without a
// compositor or without its plugin, eglfs without a display device), and at
// the first window when its platform started without a screen (linuxfb
// without a frame buffer). Called just before QApplication is constructed,
// this turns those failures into a single line on standard error that names
// what could not be opened and what to set, and exit status 1. The toolkit's
// own messages are held back meanwhile: the line replaces them when the start
// fails; they are passed on unchanged once it succeeds. Where a platform of
// QT_QPA_PLATFORM's list starts and then fails ("eglfs;xcb" without a display
// device), the program starts over with the platforms after it, as Qt goes on
// to the next one where a platform cannot start at all; the line names every
// platform asked for. `argc` and `argv` are main's.
void BeginPlatformCheck(int argc, char* argv[]);

// Called right after QApplication is constructed: ends the process as above
// when there is no screen to show a window on, else passes on the messages
// held back and restores the previous message handler.
void EndPlatformCheck();
