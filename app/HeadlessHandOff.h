#pragma once

// A headless run of the velmora binary is handed to velmora_headless when it
// stands in the same folder: the same game without the window front end, so
// the run never maps SDL, GL and the libraries they bring (some 4 MB of a run
// that draws nothing). Returns only when the run stays in this process: not
// headless, no such binary, or VELMORA_HEADLESS_IN_PROCESS=1 (to compare).
void HandHeadlessRunToItsOwnBinary(int argc, char** argv);
