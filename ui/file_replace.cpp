#include "ui/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace ui {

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

// Where a name leads: the folder that holds the entry, the entry's name
// there, and the regular file open (with its status), or no file yet.
struct Found {
  Fd folder;
  std::string entry;
  Fd file;
  struct stat status = {};
};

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

// Walks `name` from the working directory one component at a time, each
// looked at through the handle of the folder reached so far.
std::optional<Found> Find(std::string_view name) {
  Found found;
  found.folder = Fd(open(name.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!found.folder) return std::nullopt;
  std::vector<std::string> rest;
  Push(name, rest);
  int links = 0;
  while (!rest.empty()) {
    std::string part = std::move(rest.back());
    rest.pop_back();
    const bool last = rest.empty();
    if (part == "." || part == "..") {
      if (last) return std::nullopt;  // a folder, never a file
      if (part == "..") {
        found.folder = Fd(openat(found.folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!found.folder) return std::nullopt;
      }
      continue;
    }
    Fd entry(openat(found.folder.get(), part.c_str(), kLook));
    if (!entry) {
      if (errno != ENOENT || !last) return std::nullopt;
      found.entry = std::move(part);
      return found;  // a new file to make
    }
    struct stat status = {};
    if (fstat(entry.get(), &status) != 0) return std::nullopt;
    if (S_ISLNK(status.st_mode)) {
      // Another user's link could lead anywhere that user chooses. The owner
      // is that of the very link whose target is read.
      if (status.st_uid != geteuid() || ++links > kMaxLinks) return std::nullopt;
      const std::optional<std::string> target = LinkTarget(entry.get());
      if (!target) return std::nullopt;
      if (target->front() == '/') {
        found.folder = Fd(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!found.folder) return std::nullopt;
      }
      Push(*target, rest);
      continue;
    }
    if (!last) {
      if (!S_ISDIR(status.st_mode)) return std::nullopt;
      found.folder = std::move(entry);
      continue;
    }
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    // A file the user may write but not read is opened for writing, which
    // changes nothing: its attributes are read through either.
    found.file = Fd(openat(found.folder.get(), part.c_str(), O_RDONLY | kOpen));
    if (!found.file && errno == EACCES) {
      found.file = Fd(openat(found.folder.get(), part.c_str(), O_WRONLY | kOpen));
    }
    if (!found.file || fstat(found.file.get(), &found.status) != 0 ||
        !S_ISREG(found.status.st_mode) || found.status.st_dev != status.st_dev ||
        found.status.st_ino != status.st_ino) {
      return std::nullopt;
    }
    found.entry = std::move(part);
    return found;
  }
  return std::nullopt;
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

// Gives the temporary file `to` the owner, group, mode, ACL and extended
// attributes of the old file `from`, or returns false when one of them
// cannot be given.
bool KeepAttributes(int from, const struct stat& old, int to) {
  struct stat now = {};
  if (fstat(to, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      fchown(to, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  const std::optional<std::vector<std::string>> names = AttributeNames(from);
  if (!names) return false;
  // An ACL the new file took from its folder's default is not the old file's.
  bool has_acl = false;
  for (const std::string& name : *names) has_acl = has_acl || name == kAccessAcl;
  if (!has_acl && fremovexattr(to, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP &&
      errno != EOPNOTSUPP) {
    return false;
  }
  // After the owner: a change of owner clears the set-user-ID bits.
  if (fchmod(to, old.st_mode & 07777) != 0) return false;
  std::string value;
  std::string present;
  for (const std::string& name : *names) {
    const Value read = Attribute(from, name, value);
    if (read == Value::kNone) continue;  // removed in between
    if (read == Value::kFailed) return false;
    // One the new file already carries (a security label given at its
    // making) is not set again.
    if (Attribute(to, name, present) == Value::kRead && present == value) continue;
    if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A new file of a name of its own beside `entry` in `folder`, open for
// writing; `name` receives its name.
Fd MakeTemporary(int folder, const std::string& entry, mode_t mode, std::string& name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = entry.substr(0, 200) + '.';
    for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
    Fd fd(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 mode));
    if (fd || errno != EEXIST) return fd;
  }
  return Fd();
}

}  // namespace

std::optional<std::string> ReadFileSafely(std::string_view name, std::size_t max_bytes) {
  const std::optional<Found> found = Find(name);
  if (!found || !found->file) return std::nullopt;
  std::string bytes(max_bytes, '\0');
  std::size_t got = 0;
  while (got < max_bytes) {
    const ssize_t n = read(found->file.get(), bytes.data() + got, max_bytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

bool ReplaceFileSafely(std::string_view name, std::string_view contents) {
  const std::optional<Found> found = Find(name);
  if (!found) return false;
  const bool old = static_cast<bool>(found->file);
  if (old && (found->status.st_mode & S_IWUSR) == 0) return false;
  // A new file is made as any other, by the umask and the folder's default
  // ACL; one in place of an old file starts private and takes its attributes.
  std::string temporary;
  const Fd fd = MakeTemporary(found->folder.get(), found->entry, old ? 0600 : 0666, temporary);
  if (!fd) return false;
  // Only the two names in the one folder handle are looked up here.
  if ((old && !KeepAttributes(found->file.get(), found->status, fd.get())) ||
      !WriteAll(fd.get(), contents) || fsync(fd.get()) != 0 ||
      renameat(found->folder.get(), temporary.c_str(), found->folder.get(),
               found->entry.c_str()) != 0) {
    unlinkat(found->folder.get(), temporary.c_str(), 0);
    return false;
  }
  return true;
}

}  // namespace ui
