// Reading and replacing a file of the working directory through handles, so
// that nothing swapped in under the program between a look and a use can
// turn a read or a save elsewhere: the folder is opened once, every entry is
// looked at and used relative to the handle of the folder that holds it, and
// a link is followed one step at a time as the kernel does. Names and link
// targets are bytes, whatever their encoding.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// What a name leads to, for a read and a save alike:
// - A symbolic link is followed only when it belongs to the user running the
//   program, and only as the kernel follows it: relative to the folder that
//   holds it, ".." after the links before it, links inside it followed too,
//   at most 40 links in all.
// - Only a regular file is opened. A directory, a pipe, a socket or a device
//   is never written to, and never opened in a way that could hang.

// The first `max_bytes` bytes of the regular file `name` leads to, or
// nullopt when there is none or it cannot be read.
std::optional<std::string> ReadFileSafely(std::string_view name, std::size_t max_bytes);

// Writes `contents` in place of the file `name` leads to and returns true, or
// leaves everything as it was and returns false:
// - What `name` leads to must be a regular file, or nothing (a new file is
//   made; a dangling link gets its target made; a link stays a link).
// - A file whose mode gives its owner no write permission is not replaced,
//   also when the program runs with the rights to do so anyway.
// - The new file is written to a temporary file in the same folder, flushed
//   to the disk and renamed over the old one only when every byte is there.
//   It keeps the old file's owner, group, mode, access control list and
//   extended attributes; when one of them cannot be kept (another user's
//   file, an attribute the user may not set), the old file stays.
bool ReplaceFileSafely(std::string_view name, std::string_view contents);

}  // namespace ui
