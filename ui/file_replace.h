// Writing a file of the working directory in place of the old one, safely:
// only a regular file is ever replaced, a link is followed only when it is
// the user's own, and the file keeps its permission bits.
#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

// Writes `contents` in place of the file `name` and returns true, or leaves
// everything as it was and returns false:
// - What stands at `name`, directly or through links, must be a regular
//   file, or nothing (a new file is made; a dangling link gets its target
//   made). A directory, a pipe, a socket or a device is never written to or
//   opened, so nothing can hang on it.
// - A symbolic link is followed only when it belongs to the user running the
//   program; it stays a link, and its target receives the contents.
// - A file whose mode gives its owner no write permission is not replaced,
//   also when the program runs with the rights to do so anyway.
// - The new file keeps the old one's permission bits. It is written to a
//   temporary file beside the target and renamed over it only when every
//   byte is written: a failed write leaves the old file as it was.
bool ReplaceFileSafely(const QString& name, const QByteArray& contents);

}  // namespace ui
