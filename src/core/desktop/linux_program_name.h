#pragma once

#include <QString>

// The program a Linux executable's file name stands for. Linux names carry no ".exe"; what
// sets them apart from the program's own name is a wrapper's mark ("soffice.bin",
// "thunderbird-bin", ".firefox-wrapped") or a version ("python3.11", "gimp-2.10", "python3").
// The name itself when nothing would be left.
QString linuxProgramName(const QString &executable);
