// Moving a file to a new name, over an existing one or not, on every Win32 system: Windows 95
// exports MoveFileEx but only fails it (ERROR_CALL_NOT_IMPLEMENTED), so there the move is made of
// MoveFile steps.
#pragma once

#include "platform/win32.h"

// Moves existing to newName. Without replace an existing newName is never touched
// (ERROR_ALREADY_EXISTS); with it newName is replaced, and a read-only file or a folder there (or a
// folder to be moved over a file) is refused (ERROR_ACCESS_DENIED), as Windows' MoveFileEx refuses
// them. A move to another volume fails with ERROR_NOT_SAME_DEVICE (the copy is the caller's). The
// reason of a failure is left in GetLastError; a failed move leaves both files as they were.
//
// Where MoveFileEx is not there, the old newName is renamed aside (NAME.tvaside beside it), the
// file moved in, then the aside one deleted: the old file stays until the new one is in place,
// and a failed move puts it back (where that rename fails too, the old file keeps the aside
// name). Unlike MoveFileEx's replacing rename this is not one step: for
// the moment between the two renames newName does not exist, and a machine that stops there
// keeps the old file under the aside name and the new one under its own.
//
// TAVIRO_TEST_MOVE_WITHOUT_EX=1 in the environment (read once) takes that route everywhere, for
// the tests of it.
BOOL MoveFileReplacing(LPCSTR existing, LPCSTR newName, bool replace);
