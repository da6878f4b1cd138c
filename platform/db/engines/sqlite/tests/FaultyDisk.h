#pragma once
// A disk that fails on purpose, for tests of what a failed save leaves behind. While a FaultyDisk
// lives, every connection the embedded engine opens writes through it (it is the engine's default
// file layer); connections opened before keep the real disk. It counts write points (a write, a
// truncation or a flush of any file the engine writes: database, journal, temporary files) and can
// make one of them fail: a write as on a full disk, a flush or a truncation as on a broken one.
// Every other write point goes to the real disk, but for flushes, which only count (nothing here is
// about a power loss). One FaultyDisk at a time.
#include <cstdint>

class FaultyDisk {
  public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Counts from zero again; the `failAt`-th write point from now fails (0: none fails).
    void Arm(int64_t failAt);
    // Write points since the last Arm.
    int64_t WritePoints() const;
    // Whether the armed write point was reached (and failed).
    bool Failed() const;
};
