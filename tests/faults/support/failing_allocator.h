// A heap that can be told to refuse one allocation: the program's malloc, calloc and realloc
// (and through them operator new and the C library's own blocks) pass through it.
#pragma once

#include <cstdint>
#include <functional>

// Allocations counted since the last ArmFailure, and blocks allocated and not yet freed.
int64_t AllocationsSinceArmed();
int64_t LiveBlocks();

// From now on the n-th allocation (1 is the next one) returns none; 0 fails none.
void ArmFailure(int64_t n);

// Runs the operation once without a failure and gives how many allocations it made.
int64_t CountAllocations(const std::function<void()>& operation);
