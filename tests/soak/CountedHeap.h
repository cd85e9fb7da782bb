// The soak's count of the live heap: the bytes every operator new of the process has handed out and not had back.
#pragma once
#include <atomic>

extern std::atomic<long long> LiveHeapBytes;
