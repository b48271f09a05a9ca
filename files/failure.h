// Why a read or a save of a file did not happen: the one list of causes that
// the file code gives and the logic words for the user.
#pragma once

#include <string>

namespace files {

enum class Failure {
  kNone,                // it happened
  kMissing,             // nothing of that name (also a link to nothing)
  kReadOnlyFileSystem,  // the file system is mounted read-only
  kNoSpace,             // the disk, the quota or the file size limit is full
  kNoPermission,        // the folder or the file may not be read or written by the user
  kNotYours,            // the file belongs to another user, who would lose it
  kWriteProtected,      // the file's mode gives its owner no write permission
  kForeignLink,         // a link on the way belongs to another user
  kNotRegularFile,      // a folder, a pipe, a socket or a device, or a path through a file
  kFolderGone,          // the folder that should hold the file does not exist
  kImmutable,           // the file or its folder is marked immutable or append-only
  kAttributesNotKept,   // its group, set-ID bits, ACL or an attribute cannot be kept
  kTooManyLinks,        // more than 40 links on the way, or a loop
  kInputOutput,         // the system reported another error
};

// The bytes read, or why none were.
struct ReadResult {
  Failure failure = Failure::kNone;
  std::string bytes;
};

}  // namespace files
