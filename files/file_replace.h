// Reading and replacing a file of the working directory through handles, so
// that nothing swapped in under the program between a look and a use can
// turn a read or a save elsewhere: the folder is opened once, every entry is
// looked at and used relative to the handle of the folder that holds it, and
// a link is followed one step at a time as the kernel does. Names and link
// targets are bytes, whatever their encoding.
#pragma once

#include <cstddef>
#include <string_view>

#include "files/failure.h"

namespace files {

// What a name leads to, for a read and a save alike:
// - A symbolic link is followed only when it belongs to the user running the
//   program or to root (another user could point it anywhere), and where it
//   stands in a sticky folder anyone may write, only as the kernel's
//   protected links allow: when it belongs to the user or to the folder's
//   owner. It is followed as the kernel follows it: relative to the folder
//   that holds it, ".." after the links before it, links inside it followed
//   too, at most 40 links in all. Each link of the way is checked.
// - Only a regular file is opened. A directory, a pipe, a socket or a device
//   is never written to, and never opened in a way that could hang.

// The first `max_bytes` bytes of the regular file `name` leads to, or why
// there are none (kMissing when nothing of that name exists).
ReadResult ReadFileSafely(std::string_view name, std::size_t max_bytes);

// Writes `contents` in place of the file `name` leads to and gives kNone, or
// leaves everything as it was and gives why:
// - What `name` leads to must be a regular file, or nothing (a new file is
//   made; a dangling link gets its target made; a link stays a link).
// - A file whose mode gives its owner no write permission, or that is marked
//   immutable or append-only, or stands in a folder so marked, is not
//   replaced, also when the program runs with the rights to do so anyway.
// - The new file is written unnamed in the same folder where the file system
//   allows, else under a hidden name (".settings.kx.ab12cd"), flushed to the
//   disk and put in place of the old one only when every byte is there, and
//   the folder is flushed after. A crash at any moment leaves the old file or
//   the new one whole, and no other name but, at worst, a hidden one.
// - It keeps the old file's owner, group, mode (set-user-ID and set-group-ID
//   bits too), access control list and extended attributes; when one of them
//   cannot be kept (another user's file, a group or an attribute the user may
//   not set), the old file stays.
Failure ReplaceFileSafely(std::string_view name, std::string_view contents);

}  // namespace files
