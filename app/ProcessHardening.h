#pragma once

// Keeps the strings this process makes out of other processes' reach and out
// of crash dumps: no other process of the same user may read or write its
// memory or debug it, and a crash writes no core file. Called first thing in
// main, before any string exists. A step the system refuses is skipped in
// silence: the strings are no less random for it.
void HardenProcess();
