#pragma once
// Every flush to the disk (fsync) by a test binary that links
// DiskFlushes.cpp is counted on its way to the C library's: a test of what
// a save waits for zeroes the count, saves, and reads it.
namespace velmora::testing {
extern int diskFlushes;
}  // namespace velmora::testing
