#pragma once

// Bytes of this process's memory that are resident now, or -1 if unknown.
// A source file per platform.
long ResidentBytes();
