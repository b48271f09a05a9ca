#include "ui/file_replace.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ui {

namespace {

// The file a save writes: the path of a regular file (with its permission
// bits) or of one that does not exist yet.
struct Target {
  QString path;
  std::optional<unsigned> mode;  // nullopt: a new file
};

#if defined(Q_OS_UNIX)
// As the kernel, a chain of links longer than this is not followed.
constexpr int kMaxLinks = 40;

std::optional<Target> Resolve(QString path) {
  for (int links = 0; links <= kMaxLinks; ++links) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (lstat(native.constData(), &st) != 0) {
      if (errno == ENOENT) return Target{path, std::nullopt};
      return std::nullopt;
    }
    if (S_ISREG(st.st_mode)) {
      if ((st.st_mode & S_IWUSR) == 0) return std::nullopt;
      return Target{path, static_cast<unsigned>(st.st_mode & 07777)};
    }
    // Another user's link could lead the save anywhere that user chooses.
    if (!S_ISLNK(st.st_mode) || st.st_uid != geteuid()) return std::nullopt;
    path = QFileInfo(path).symLinkTarget();  // absolute, also when it dangles
    if (path.isEmpty()) return std::nullopt;
  }
  return std::nullopt;
}

bool KeepMode(QSaveFile& file, unsigned mode) {
  // The handle is the temporary file's, which the commit renames.
  return fchmod(file.handle(), static_cast<mode_t>(mode)) == 0;
}
#else
std::optional<Target> Resolve(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink() || (info.exists() && !info.isFile())) return std::nullopt;
  if (!info.exists()) return Target{path, std::nullopt};
  if (!info.permission(QFileDevice::WriteOwner)) return std::nullopt;
  return Target{path, static_cast<unsigned>(info.permissions())};
}

bool KeepMode(QSaveFile& file, unsigned mode) {
  return file.setPermissions(static_cast<QFileDevice::Permissions>(mode));
}
#endif

}  // namespace

bool ReplaceFileSafely(const QString& name, const QByteArray& contents) {
  const std::optional<Target> target = Resolve(name);
  if (!target) return false;
  QSaveFile file(target->path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The bytes go to the file's buffer first; flushing it is what reaches the
  // disk. commit() does not see a failure of its own final flush (a full
  // disk would have the short temporary file renamed over the old one), so
  // the flush is made and checked here.
  if ((target->mode && !KeepMode(file, *target->mode)) ||
      file.write(contents) != contents.size() || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace ui
