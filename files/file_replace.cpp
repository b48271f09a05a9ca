#include "files/file_replace.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace files {

namespace {

// An open file descriptor, closed when it goes.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// As the kernel, a walk that meets more links than this gives up.
constexpr int kMaxLinks = 40;

// A look at an entry that never follows it, opens it or blocks on it.
constexpr int kLook = O_PATH | O_NOFOLLOW | O_CLOEXEC;
// Opening the regular file found: should the entry have been swapped for a
// pipe or a device in between, the open neither blocks nor takes a terminal.
constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The ACL of a file is this extended attribute.
constexpr char kAccessAcl[] = "system.posix_acl_access";

// The cause of a failed call, from its errno.
Failure Cause(int error) {
  switch (error) {
    case EROFS:
      return Failure::kReadOnlyFileSystem;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Failure::kNoSpace;
    case EACCES:
    case EPERM:
      return Failure::kNoPermission;
    case ENOENT:
      return Failure::kFolderGone;
    case ELOOP:
      return Failure::kTooManyLinks;
    case ENOTDIR:
    case EISDIR:
    case ENXIO:
      return Failure::kNotRegularFile;
    default:
      return Failure::kInputOutput;
  }
}

// Whether the file or folder open at `fd` is marked immutable or append-only.
bool Locked(int fd) {
  int flags = 0;
  return fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
         (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

// What a change in `at` (the folder `folder` opens for reading, or -1)
// refused with `error` says: a refusal that comes from a mark of the file or
// the folder, or from a folder removed, is said as such.
Failure Refused(int error, int at, int folder, int file) {
  struct stat status = {};
  if (fstat(at, &status) == 0 && status.st_nlink == 0) return Failure::kFolderGone;
  if (error == EPERM && (Locked(file) || Locked(folder))) return Failure::kImmutable;
  return Cause(error);
}

enum class Purpose { kRead, kSave };

// Where a name leads: the folder that holds the entry, the entry's name
// there, and the regular file open (with its status), or no file yet; or
// why it leads nowhere that may be used.
struct Found {
  Failure failure = Failure::kNone;
  Fd folder;
  std::string entry;
  Fd file;
  struct stat status = {};
};

Found Fail(Failure failure) {
  Found found;
  found.failure = failure;
  return found;
}

// Puts the components of `path` on `rest`, the first one last. A path
// ending in "/" names a folder: it ends in "." here.
void Push(std::string_view path, std::vector<std::string>& rest) {
  if (!path.empty() && path.back() == '/') rest.emplace_back(".");
  std::size_t end = path.size();
  while (end > 0) {
    const std::size_t slash = path.rfind('/', end - 1);
    const std::size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
    if (end > begin) rest.emplace_back(path.substr(begin, end - begin));
    end = slash == std::string_view::npos ? 0 : slash;
  }
}

std::optional<std::string> LinkTarget(int link) {
  std::string target(PATH_MAX, '\0');
  const ssize_t n = readlinkat(link, "", target.data(), target.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(n));
  return target;
}

// Whether the link of status `link`, standing in `folder`, may be followed:
// one of the user's own or of root's (root may change anything anyway;
// another user could point it anywhere), and in a sticky folder anyone may
// write, as the kernel's protected links have it, one of the user's or of
// the folder's owner.
bool MayFollow(const struct stat& link, int folder) {
  const uid_t user = geteuid();
  if (link.st_uid != user && link.st_uid != 0) return false;
  struct stat holder = {};
  if (fstat(folder, &holder) != 0) return false;
  const bool shared = (holder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared || link.st_uid == user || link.st_uid == holder.st_uid;
}

// Walks `name` from the working directory one component at a time, each
// looked at through the handle of the folder reached so far.
Found Find(std::string_view name, Purpose purpose) {
  // Nothing of the name: no file to read; for a save, where the last
  // component is the one missing, a new file to make.
  const Failure absent = purpose == Purpose::kRead ? Failure::kMissing : Failure::kFolderGone;
  Found found;
  found.folder = Fd(open(name.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!found.folder) return Fail(errno == ENOENT ? absent : Cause(errno));
  std::vector<std::string> rest;
  Push(name, rest);
  int links = 0;
  while (!rest.empty()) {
    std::string part = std::move(rest.back());
    rest.pop_back();
    const bool last = rest.empty();
    if (part == "." || part == "..") {
      if (last) return Fail(Failure::kNotRegularFile);  // a folder, never a file
      if (part == "..") {
        found.folder = Fd(openat(found.folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!found.folder) return Fail(errno == ENOENT ? absent : Cause(errno));
      }
      continue;
    }
    Fd entry(openat(found.folder.get(), part.c_str(), kLook));
    if (!entry) {
      if (errno != ENOENT) return Fail(Cause(errno));
      if (!last || purpose == Purpose::kRead) return Fail(absent);
      found.entry = std::move(part);
      return found;  // a new file to make
    }
    struct stat status = {};
    if (fstat(entry.get(), &status) != 0) return Fail(Cause(errno));
    if (S_ISLNK(status.st_mode)) {
      // The owner is that of the very link whose target is read.
      if (!MayFollow(status, found.folder.get())) return Fail(Failure::kForeignLink);
      if (++links > kMaxLinks) return Fail(Failure::kTooManyLinks);
      const std::optional<std::string> target = LinkTarget(entry.get());
      if (!target) return Fail(Failure::kInputOutput);
      if (target->front() == '/') {
        found.folder = Fd(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!found.folder) return Fail(Cause(errno));
      }
      Push(*target, rest);
      continue;
    }
    if (!last) {
      if (!S_ISDIR(status.st_mode)) return Fail(Failure::kNotRegularFile);
      found.folder = std::move(entry);
      continue;
    }
    if (!S_ISREG(status.st_mode)) return Fail(Failure::kNotRegularFile);
    if (purpose == Purpose::kRead) {
      found.file = Fd(openat(found.folder.get(), part.c_str(), O_RDONLY | kOpen));
    } else {
      if ((status.st_mode & S_IWUSR) == 0) return Fail(Failure::kWriteProtected);
      // A file the user may write but not read is opened for writing, which
      // changes nothing: its attributes are read through either.
      found.file = Fd(openat(found.folder.get(), part.c_str(), O_RDONLY | kOpen));
      if (!found.file && errno == EACCES) {
        found.file = Fd(openat(found.folder.get(), part.c_str(), O_WRONLY | kOpen));
      }
      if (!found.file && errno == EACCES && status.st_uid != geteuid()) {
        return Fail(Failure::kNotYours);
      }
    }
    if (!found.file) {
      // Removed since the look: nothing to read, or a new file to make.
      if (errno == ENOENT) {
        if (purpose == Purpose::kRead) return Fail(Failure::kMissing);
        found.entry = std::move(part);
        return found;
      }
      // A link swapped in since the look is not followed.
      return Fail(errno == ELOOP ? Failure::kNotRegularFile : Cause(errno));
    }
    if (fstat(found.file.get(), &found.status) != 0) return Fail(Cause(errno));
    if (!S_ISREG(found.status.st_mode) || found.status.st_dev != status.st_dev ||
        found.status.st_ino != status.st_ino) {
      return Fail(Failure::kNotRegularFile);  // swapped since the look
    }
    found.entry = std::move(part);
    return found;
  }
  return Fail(Failure::kNotRegularFile);
}

// The names of the extended attributes of `fd`; none where the filesystem
// keeps none.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = flistxattr(fd, nullptr, 0);
    if (size < 0 && (errno == ENOTSUP || errno == EOPNOTSUPP)) return std::vector<std::string>{};
    if (size < 0) return std::nullopt;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = flistxattr(fd, list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // grown in between
    if (got < 0) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      const std::size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end + 1;
    }
    return names;
  }
  return std::nullopt;
}

enum class Value { kRead, kNone, kFailed };

Value Attribute(int fd, const std::string& name, std::string& value) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return errno == ENODATA ? Value::kNone : Value::kFailed;
    value.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return errno == ENODATA ? Value::kNone : Value::kFailed;
    value.resize(static_cast<std::size_t>(got));
    return Value::kRead;
  }
  return Value::kFailed;
}

// Gives the new file `to`, its bytes written, the ACL, extended attributes
// and mode of the old file `from`. The mode comes last: a write, a change of
// owner or of the ACL by a user clears the set-ID bits, and a user outside
// the file's group cannot set set-group-ID at all, which the file's status
// then shows.
Failure KeepAttributes(int from, const struct stat& old, int to) {
  const std::optional<std::vector<std::string>> names = AttributeNames(from);
  if (!names) return Failure::kAttributesNotKept;
  // An ACL the new file took from its folder's default is not the old file's.
  bool has_acl = false;
  for (const std::string& name : *names) has_acl = has_acl || name == kAccessAcl;
  if (!has_acl && fremovexattr(to, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP &&
      errno != EOPNOTSUPP) {
    return Failure::kAttributesNotKept;
  }
  std::string value;
  std::string present;
  for (const std::string& name : *names) {
    const Value read = Attribute(from, name, value);
    if (read == Value::kNone) continue;  // removed in between
    if (read == Value::kFailed) return Failure::kAttributesNotKept;
    // One the new file already carries (a security label given at its
    // making) is not set again.
    if (Attribute(to, name, present) == Value::kRead && present == value) continue;
    if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
      return errno == ENOSPC || errno == EDQUOT ? Failure::kNoSpace : Failure::kAttributesNotKept;
    }
  }
  if (fchmod(to, old.st_mode & 07777) != 0) return Failure::kAttributesNotKept;
  struct stat now = {};
  if (fstat(to, &now) != 0) return Cause(errno);
  if ((now.st_mode & 07777) != (old.st_mode & 07777) || now.st_uid != old.st_uid ||
      now.st_gid != old.st_gid) {
    return Failure::kAttributesNotKept;
  }
  return Failure::kNone;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes the new file `to` whole and gives it the old file's owner, group,
// attributes and mode (when there is an old file), then flushes it.
Failure Fill(int to, const Found& found, std::string_view contents) {
  const bool old = static_cast<bool>(found.file);
  if (old) {
    struct stat now = {};
    if (fstat(to, &now) != 0) return Cause(errno);
    if ((now.st_uid != found.status.st_uid || now.st_gid != found.status.st_gid) &&
        fchown(to, found.status.st_uid, found.status.st_gid) != 0) {
      return found.status.st_uid != now.st_uid ? Failure::kNotYours : Failure::kAttributesNotKept;
    }
  }
  if (!WriteAll(to, contents)) return Cause(errno);
  if (old) {
    const Failure kept = KeepAttributes(found.file.get(), found.status, to);
    if (kept != Failure::kNone) return kept;
  }
  if (fsync(to) != 0) return Cause(errno);
  return Failure::kNone;
}

// A name of its own beside `entry`, hidden: ".settings.kx.ab12cd".
std::string HiddenName(const std::string& entry) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  std::string name = '.' + entry.substr(0, 200) + '.';
  for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
  return name;
}

// Gives the unnamed file open at `fd` the name `name` in `folder`. Without
// the capability that linking a handle itself takes, through the name the
// kernel gives the handle in /proc.
bool LinkIn(int fd, int folder, const std::string& name) {
  if (linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno != ENOENT && errno != EPERM) return false;
  const std::string handle = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, handle.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// A save through a file written under no name, linked in when whole. Where
// the file system has no unnamed files, or no /proc names the handle (the
// folder is there: the file was made in it), `unnamed` is set false and
// nothing has changed.
Failure SaveUnnamed(const Found& found, int folder, std::string_view contents, bool& unnamed) {
  const int at = found.folder.get();
  const mode_t mode = found.file ? 0600 : 0666;
  const Fd fd(openat(at, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  if (!fd) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
      unnamed = false;
      return Failure::kNone;
    }
    return Refused(errno, at, folder, found.file.get());
  }
  const Failure filled = Fill(fd.get(), found, contents);
  if (filled != Failure::kNone) return filled;
  const auto cannot_link = [&] {
    if (errno != ENOENT) return Refused(errno, at, folder, found.file.get());
    unnamed = false;
    return Failure::kNone;
  };
  // Where no file has the name yet, the new one is linked in as it.
  if (!found.file) {
    if (LinkIn(fd.get(), at, found.entry)) return Failure::kNone;
    if (errno != EEXIST) return cannot_link();
  }
  // Else it gets a hidden name and is renamed over the old one at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string hidden = HiddenName(found.entry);
    if (!LinkIn(fd.get(), at, hidden)) {
      if (errno == EEXIST) continue;
      return cannot_link();
    }
    if (renameat(at, hidden.c_str(), at, found.entry.c_str()) != 0) {
      const int error = errno;
      unlinkat(at, hidden.c_str(), 0);
      return Refused(error, at, folder, found.file.get());
    }
    return Failure::kNone;
  }
  return Failure::kInputOutput;
}

// A save through a file of a hidden name of its own, renamed over the old
// one when whole.
Failure SaveNamed(const Found& found, int folder, std::string_view contents) {
  const int at = found.folder.get();
  const mode_t mode = found.file ? 0600 : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string hidden = HiddenName(found.entry);
    const Fd fd(
        openat(at, hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd && errno == EEXIST) continue;
    if (!fd) return Refused(errno, at, folder, found.file.get());
    // Only the two names in the one folder handle are looked up here.
    Failure failure = Fill(fd.get(), found, contents);
    if (failure == Failure::kNone && renameat(at, hidden.c_str(), at, found.entry.c_str()) != 0) {
      failure = Refused(errno, at, folder, found.file.get());
    }
    if (failure != Failure::kNone) unlinkat(at, hidden.c_str(), 0);
    return failure;
  }
  return Failure::kInputOutput;
}

}  // namespace

ReadResult ReadFileSafely(std::string_view name, std::size_t max_bytes) {
  const Found found = Find(name, Purpose::kRead);
  if (found.failure != Failure::kNone) return {found.failure, {}};
  ReadResult result;
  result.bytes.assign(max_bytes, '\0');
  std::size_t got = 0;
  while (got < max_bytes) {
    const ssize_t n = read(found.file.get(), result.bytes.data() + got, max_bytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {Cause(errno), {}};
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  result.bytes.resize(got);
  return result;
}

Failure ReplaceFileSafely(std::string_view name, std::string_view contents) {
  const Found found = Find(name, Purpose::kSave);
  if (found.failure != Failure::kNone) return found.failure;
  if (found.file && Locked(found.file.get())) return Failure::kImmutable;
  // The folder open for reading, to flush its entries and to read its marks;
  // a folder the user may not read is not flushed.
  const Fd folder(openat(found.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A marked folder lets no name be replaced, nor the new file's name be
  // removed again: nothing is made there.
  if (found.file && Locked(folder.get())) return Failure::kImmutable;
  // A new file is made as any other, by the umask and the folder's default
  // ACL; one in place of an old file starts private and takes its attributes.
  bool unnamed = true;
  Failure failure = SaveUnnamed(found, folder.get(), contents, unnamed);
  if (!unnamed) failure = SaveNamed(found, folder.get(), contents);
  if (failure != Failure::kNone) return failure;
  // The new name is on the disk only once its folder is.
  if (folder && fsync(folder.get()) != 0 && errno != EINVAL) return Cause(errno);
  return Failure::kNone;
}

}  // namespace files
