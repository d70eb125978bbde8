#pragma once

class MainWindow;

// With the command-line option --quit-after-first-frame: once the window has drawn the root
// view, prints "first frame" on the standard output and quits the usual way. This is how
// start-up time is measured from outside the process.
void exitAfterFirstFrameIfAsked(MainWindow &window);
