// KERNEL32 part of the Win32 subset.
#pragma once

#include "platform/types.h"

typedef size_t SIZE_T;

// ---- Error codes (GetLastError) ----
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_FAULT 29L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_CALL_NOT_IMPLEMENTED 120L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_NOT_LOCKED 158L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_FILE_READ_ONLY 6009L

DWORD GetLastError(void);
void SetLastError(DWORD error);

// Milliseconds since an arbitrary start, wrapping at 2^32 (a steady clock, never set back).
DWORD GetTickCount(void);

// ---- Private profile files ----
// A file name without a directory lives in $XDG_CONFIG_HOME/taviro/ (default ~/.config/taviro/).
// Section and key names match without regard to case. Writes replace the file atomically.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                              DWORD bufferSize, LPCSTR fileName);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// ---- Directory search ----
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400  // a symbolic link

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct WIN32_FIND_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATA* LPWIN32_FIND_DATA;
typedef WIN32_FIND_DATA* PWIN32_FIND_DATA;

// "dir/pattern": "*" and "?" match without regard to case; "*.*" matches every name. Names come
// sorted by their upper-cased bytes. Names beginning with "." are flagged hidden, except "." and
// "..", which are reported (as directories) whenever the pattern matches them, unless dir is "/".
// Symbolic links carry FILE_ATTRIBUTE_REPARSE_POINT besides the attributes of their target.
HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data);

enum FINDEX_INFO_LEVELS { FindExInfoStandard, FindExInfoBasic, FindExInfoMaxInfoLevel };
enum FINDEX_SEARCH_OPS {
  FindExSearchNameMatch,
  FindExSearchLimitToDirectories,
  FindExSearchLimitToDevices,
  FindExSearchMaxSearchOp
};
#define FIND_FIRST_EX_LARGE_FETCH 0x00000002
// FindFirstFile with options: data is a WIN32_FIND_DATA; filter must be none. With
// FindExSearchLimitToDirectories files may be left out (where the file system tells their type
// without a look at each), so callers still test FILE_ATTRIBUTE_DIRECTORY.
HANDLE FindFirstFileEx(LPCSTR pattern, FINDEX_INFO_LEVELS level, LPVOID data,
                       FINDEX_SEARCH_OPS search, LPVOID filter, DWORD flags);
BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data);
BOOL FindClose(HANDLE search);

// ---- Files ----
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define MOVEFILE_REPLACE_EXISTING 0x00000001

// The attributes of the file or folder itself (a link is not followed); INVALID_FILE_ATTRIBUTES
// when nothing of that name exists. A file without any write permission is read-only.
DWORD GetFileAttributes(LPCSTR path);
// Renames a file within its file system; ERROR_NOT_SAME_DEVICE across file systems (the copy is
// the caller's). Without MOVEFILE_REPLACE_EXISTING an existing target is never replaced
// (ERROR_ALREADY_EXISTS), also where another program makes it at the same moment.
BOOL MoveFileEx(LPCSTR existing, LPCSTR newName, DWORD flags);
// MoveFileEx without flags: an existing target is never replaced.
BOOL MoveFile(LPCSTR existing, LPCSTR newName);
// Removes a file; a read-only one is refused (ERROR_ACCESS_DENIED), as on Windows.
BOOL DeleteFile(LPCSTR path);

// ---- Global memory ----
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);  // NULL on success, the handle on failure
SIZE_T GlobalSize(HGLOBAL memory);

// ---- Process and directories ----
// Every module handle (NULL included) names the running executable: the program is one module.
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD bufferSize);
DWORD GetCurrentDirectory(DWORD bufferSize, LPSTR buffer);
BOOL SetCurrentDirectory(LPCSTR path);

// ---- Threads and their synchronisation ----
// Handles of threads and events are closed with CloseHandle. A thread's handle may be closed
// while the thread runs: the thread goes on and frees its record when it ends.
#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);

#define CREATE_SUSPENDED 0x00000004  // refused here: threads start at once

// security must be none; stackSize 0 takes the default. NULL when no thread could be made.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
// A number of the calling thread that no other running thread has; never 0.
DWORD GetCurrentThreadId(void);

// security and name must be none. A manual-reset event stays signalled until ResetEvent; an
// automatic one releases one waiter and is reset by that wait.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState,
                   LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Waits for a thread to end or an event to be signalled, at most milliseconds (INFINITE: for
// good). WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED for a handle of neither kind. The Ex form
// takes Windows' alertable flag; nothing here queues calls to a thread, so it waits the same.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForSingleObjectEx(HANDLE handle, DWORD milliseconds, BOOL alertable);
BOOL CloseHandle(HANDLE handle);

// A lock that the thread holding it may take again (as often as it leaves it).
struct CRITICAL_SECTION {
  alignas(8) unsigned char opaque[64];
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

// Atomic updates, each a full barrier; they return the value before (Exchange) or after
// (Increment, Decrement) the change.
LONG InterlockedExchange(LONG volatile* target, LONG value);
LONG InterlockedIncrement(LONG volatile* target);
LONG InterlockedDecrement(LONG volatile* target);
