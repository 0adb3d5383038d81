// The readers' host for the benchmarks.
#pragma once

// The depth DisplayColourBits reports; 32 unless a benchmark sets another.
extern int benchDisplayBits;
