/*
 * Puts a wrapper in front of SQLite's default VFS, so that a chosen write, truncation or flush
 * reports an error. The FaultyDisk constructor registers the wrapper; Open then places a real file
 * behind each wrapped one and gives SQLite the Methods table, whose functions mostly forward to
 * that real file. Write, Truncate and Sync first ask FailsNow, which counts in the one global
 * State that Arm resets and WritePoints and Failed read. Connections opened through the wrapper
 * share that count, whichever database they use.
 */
#include "FaultyDisk.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

// Global because SQLite calls plain functions, which have no FaultyDisk object to reach.
struct State {
    bool installed = false;
    sqlite3_vfs* real = nullptr; // kept after the disk goes: a connection opened through it may stay
    int64_t points = 0;
    // Zero matches no write point, as the count is raised before it is compared.
    int64_t failAt = 0;
    bool failed = false;
};
State state;

// The wrapped file: the real one follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite passes a pointer to it, which Real casts back to File.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Whether this write point is the one to fail.
bool FailsNow() {
    // The equality makes the fault a single one: with failAt 3 the third write point fails and the
    // fourth passes again, so a rollback after the failure can write.
    if (++state.points != state.failAt) return false;
    state.failed = true;
    return true;
}

int Close(sqlite3_file* f) {
    sqlite3_file* real = Real(f);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // The real file is left untouched: no part of the buffer reaches it.
    if (FailsNow()) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (FailsNow()) return SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
// A flush is a write point, but the real disk is not asked to flush: the tests need no durability
// against a power loss, and flushes would make every loop of them slow.
int Sync(sqlite3_file*, int) {
    return FailsNow() ? SQLITE_IOERR_FSYNC : SQLITE_OK;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Filled by position, so the functions must keep the order of sqlite3_io_methods. Version 3 tells
// SQLite that the shared memory functions and Fetch and Unfetch are present.
const sqlite3_io_methods Methods = {3,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    Fetch,
                                    Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose even after a failed open if the methods are set, so they stay null until
    // there is a real file for Close to pass on to.
    file->base.pMethods = nullptr;
    // The bytes just past File hold the real file; szOsFile, set in the constructor, reserves
    // them.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = state.real->xOpen(state.real, name, file->real, flags, outFlags);
    if (!file->real->pMethods) return rc;                    // nothing opened, nothing to close
    if (file->real->pMethods->iVersion < Methods.iVersion) { // a file lacking methods this one forwards
        // Closed here, because SQLite will not call Close while base.pMethods is null.
        file->real->pMethods->xClose(file->real);
        return SQLITE_CANTOPEN;
    }
    // From here on SQLite closes the file through Close, also when rc is an error.
    file->base.pMethods = &Methods;
    return rc;
}

// The VFS argument is ignored here and in the functions below: it is the wrapper, while the real
// functions expect their own VFS.
int Delete(sqlite3_vfs*, const char* name, int) {
    return state.real->xDelete(state.real, name, 0); // no flush of the folder either
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state.real->xAccess(state.real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state.real->xFullPathname(state.real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return state.real->xDlOpen(state.real, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    state.real->xDlError(state.real, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return state.real->xDlSym(state.real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    state.real->xDlClose(state.real, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return state.real->xRandomness(state.real, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return state.real->xSleep(state.real, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return state.real->xCurrentTime(state.real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return state.real->xGetLastError(state.real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return state.real->xCurrentTimeInt64(state.real, out);
}

// Static, since SQLite keeps the pointer, and connections opened through the wrapper go on using
// it after it is unregistered.
sqlite3_vfs vfs;

} // namespace

FaultyDisk::FaultyDisk() {
    if (state.installed) throw std::logic_error("one FaultyDisk at a time");
    // Initialization registers the default VFS, so it has to come before the lookup.
    sqlite3_initialize();
    state = State{true, sqlite3_vfs_find(nullptr)};
    // Version 2 of the VFS adds xCurrentTimeInt64, which the wrapper forwards.
    if (!state.real || state.real->iVersion < 2) throw std::logic_error("no default disk to wrap");
    vfs = sqlite3_vfs{};
    vfs.iVersion = 2;
    // Room for both files in the one block SQLite allocates: a File of 16 bytes and a real file of
    // 120 would ask for 136.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + state.real->szOsFile;
    vfs.mxPathname = state.real->mxPathname;
    vfs.zName = "karvo-faulty-disk";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes the wrapper the default for connections that name no VFS, so it is registered
    // only once its fields are filled in.
    sqlite3_vfs_register(&vfs, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs);
    // Registering the real VFS again makes it the default once more.
    sqlite3_vfs_register(state.real, 1);
    state.installed = false;
    // A connection still open through the wrapper keeps working on the real disk, with no fault
    // pending.
    state.failAt = 0;
}

// The count restarts along with the target, so failAt is relative to this call: after ten write
// points, Arm(2) makes the twelfth overall fail.
void FaultyDisk::Arm(int64_t failAt) {
    state.points = 0;
    state.failAt = failAt;
    state.failed = false;
}

int64_t FaultyDisk::WritePoints() const {
    return state.points;
}

bool FaultyDisk::Failed() const {
    return state.failed;
}
