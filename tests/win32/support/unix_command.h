#pragma once

#include <string>

// Runs a command of the host (outside Wine, through /bin/sh), such as xdotool, and waits for it to end.
// Answers false when it could not be started or did not end within 10 seconds. Messages of
// the calling thread are pumped meanwhile, so hooks installed on it keep receiving events.
bool runUnixCommand(const std::wstring &commandLine);

// Runs a Windows command line and captures its standard output; answers the exit code, or
// -1 when it could not be started.
int runCapturing(const std::wstring &commandLine, std::string &output);
