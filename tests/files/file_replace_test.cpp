// Reading and replacing a file through handles (files/file_replace.h), on its
// own: links walked as the kernel walks them and followed by their owner, the
// cause of each refusal, the attributes a replaced file keeps or the save
// refuses to lose, no temporary name in the folder while a save runs or after
// it was killed, and a save and read racing a process that swaps the entry
// between a file, a foreign link and a pipe.
//
// Every test runs in a fresh temporary folder that is the working directory
// while it runs. Run as root, the cases that concern an ordinary user save
// and read in a child process that root turned into the user "nobody". Cases
// that need root (another user's files, a mount) or a filesystem feature
// (extended attributes, ACLs, the immutable mark) skip where they cannot be
// made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "files/file_replace.h"

namespace files {

void PrintTo(Failure failure, std::ostream* os) {
  static constexpr const char* kNames[] = {
      "kNone",      "kMissing",           "kReadOnlyFileSystem", "kNoSpace",        "kNoPermission",
      "kNotYours",  "kWriteProtected",    "kForeignLink",        "kNotRegularFile", "kFolderGone",
      "kImmutable", "kAttributesNotKept", "kTooManyLinks",       "kInputOutput"};
  const auto i = static_cast<std::size_t>(failure);
  *os << (i < std::size(kNames) ? kNames[i] : "?");
}

}  // namespace files

namespace {

namespace fs = std::filesystem;
using files::Failure;
using files::ReadFileSafely;
using files::ReplaceFileSafely;

constexpr uid_t kNobody = 65534;
// A user and group that hold nothing here but what a test gives them.
constexpr uid_t kStranger = 12345;
constexpr char kOld[] = "\"0.000\",3,0,1\r\n";
constexpr char kNew[] = "\"0.0#E-\",2,1,0\r\n";

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

// What the kernel reads at `path`, following links its own way.
std::optional<std::string> KernelRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Link(const std::string& target, const std::string& path) {
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
}

struct stat Status(const std::string& path) {
  struct stat st = {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Every entry under the working directory, by its path: a file's bytes, a
// link's target, or the kind of anything else.
std::map<std::string, std::string> Tree() {
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(".")) {
    const std::string path = e.path().lexically_relative(".").string();
    if (e.is_symlink()) {
      tree[path] = "-> " + fs::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      tree[path] = KernelRead(path).value_or("<unreadable>");
    } else {
      tree[path] = e.is_directory() ? "<folder>" : "<other>";
    }
  }
  return tree;
}

// A fresh temporary folder as the working directory.
class Files : public ::testing::Test {
 protected:
  Files() {
    char name[] = "/tmp/kx-files-XXXXXX";
    EXPECT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  ~Files() override {
    fs::current_path(old_);
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  std::string dir_;

 private:
  fs::path old_;
};

// ---- Links walked as the kernel walks them ---------------------------------

struct LinkCase {
  const char* name;
  std::function<void(const std::string& dir)> make;  // what stands in the folder
  const char* written;  // the file the save writes, as the kernel names it; nullptr: none
  Failure failure = Failure::kNone;  // why the save and the read are refused
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// "settings.kx" -> l<links - 1> -> ... -> l1 -> l0, a file: `links` links.
void Chain(int links) {
  Write("l0", kOld);
  for (int i = 1; i < links; ++i) Link("l" + std::to_string(i - 1), "l" + std::to_string(i));
  Link("l" + std::to_string(links - 1), "settings.kx");
}

class Links : public Files, public ::testing::WithParamInterface<LinkCase> {};

// The save writes the very file the kernel opens for "settings.kx", the read
// reads it, and nothing else in the folder changes; where the kernel opens
// nothing, neither does the save.
TEST_P(Links, SaveAndReadTheFileTheKernelWould) {
  const LinkCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(c.make(dir_));
  std::map<std::string, std::string> want = Tree();
  EXPECT_EQ(ReplaceFileSafely("settings.kx", kNew), c.failure);
  const files::ReadResult read = ReadFileSafely("settings.kx", 4096);
  EXPECT_EQ(read.failure, c.failure);
  if (c.written != nullptr) {
    want[c.written] = kNew;
    EXPECT_EQ(KernelRead("settings.kx"), kNew);
    EXPECT_EQ(read.bytes, kNew);
  }
  EXPECT_EQ(Tree(), want);
}

INSTANTIATE_TEST_SUITE_P(
    All, Links,
    ::testing::Values(
        // ".." after a link to a folder leaves the folder the link names,
        // not the one the link stands in.
        LinkCase{"dotdot_after_a_link_to_a_folder",
                 [](auto&) {
                   fs::create_directories("a/b");
                   Link("a/b", "sub");
                   Link("sub/../real.kx", "settings.kx");
                   Write("real.kx", "decoy");
                   Write("a/real.kx", kOld);
                 },
                 "a/real.kx"},
        LinkCase{"dotdot_after_a_link_to_a_folder_no_file_yet",
                 [](auto&) {
                   fs::create_directories("a/b");
                   Link("a/b", "sub");
                   Link("sub/../real.kx", "settings.kx");
                   Write("real.kx", "decoy");
                 },
                 "a/real.kx"},
        LinkCase{"link_inside_a_link",
                 [](auto&) {
                   fs::create_directories("a");
                   Link("l2/x.kx", "l1");
                   Link("a", "l2");
                   Link("l1", "settings.kx");
                   Write("x.kx", "decoy");
                 },
                 "a/x.kx"},
        // A link's target is taken relative to the folder of that link.
        LinkCase{"link_in_a_subfolder",
                 [](auto&) {
                   fs::create_directories("a");
                   fs::create_directories("b");
                   Link("../b/f.kx", "a/inner");
                   Link("a/inner", "settings.kx");
                   Write("f.kx", "decoy");
                   Write("b/f.kx", kOld);
                 },
                 "b/f.kx"},
        LinkCase{"absolute_target_with_dots",
                 [](const std::string& dir) {
                   fs::create_directories("a");
                   Link("/.." + dir + "/./a//real.kx", "settings.kx");
                 },
                 "a/real.kx"},
        // A name that is not UTF-8 is written as the bytes it is.
        LinkCase{"target_not_utf8",
                 [](auto&) {
                   Link("caf\xe9.kx", "settings.kx");
                   Write("caf\xe9.kx", kOld);
                 },
                 "caf\xe9.kx"},
        LinkCase{"chain_of_40_links", [](auto&) { Chain(40); }, "l0"},
        LinkCase{"chain_of_41_links", [](auto&) { Chain(41); }, nullptr, Failure::kTooManyLinks},
        LinkCase{"link_to_itself", [](auto&) { Link("settings.kx", "settings.kx"); }, nullptr,
                 Failure::kTooManyLinks},
        LinkCase{"trailing_slash",
                 [](auto&) {
                   Write("real.kx", kOld);
                   Link("real.kx/", "settings.kx");
                 },
                 nullptr, Failure::kNotRegularFile},
        LinkCase{"dotdot_names_a_folder",
                 [](auto&) {
                   fs::create_directories("a");
                   Link("a/..", "settings.kx");
                 },
                 nullptr, Failure::kNotRegularFile},
        LinkCase{"through_a_file",
                 [](auto&) {
                   Write("real.kx", kOld);
                   Link("real.kx/x", "settings.kx");
                 },
                 nullptr, Failure::kNotRegularFile},
        LinkCase{"trailing_slash_after_a_folder",
                 [](auto&) {
                   fs::create_directories("a");
                   Link("a/", "settings.kx");
                 },
                 nullptr, Failure::kNotRegularFile}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- What a replaced file keeps ---------------------------------------------

// An access ACL as the kernel stores it: a version, then (tag, permissions,
// id) entries in the order of their tags.
using AclEntry = std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>;
std::string Acl(std::initializer_list<AclEntry> entries) {
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  for (const auto& [tag, perm, id] : entries) {
    put(tag, 2);
    put(perm, 2);
    put(id, 4);
  }
  return bytes;
}
constexpr std::uint16_t kUserObj = 1, kUser = 2, kGroupObj = 4, kMask = 0x10, kOther = 0x20;
constexpr std::uint32_t kUndefined = 0xFFFFFFFF;

// The value of attribute `name` of the file at `path`; nullopt: none.
std::optional<std::string> Attribute(const char* path, const char* name) {
  char value[1024];
  const ssize_t n = getxattr(path, name, value, sizeof value);
  if (n < 0) return std::nullopt;
  return std::string(value, static_cast<std::size_t>(n));
}

bool Unsupported() { return errno == ENOTSUP || errno == EOPNOTSUPP; }

TEST_F(Files, KeepsExtendedAttributes) {
  Write("settings.kx", kOld);
  if (setxattr("settings.kx", "user.note", "kept", 4, 0) != 0) {
    if (Unsupported()) GTEST_SKIP() << "no user attributes on this filesystem";
    FAIL() << "setxattr: " << errno;
  }
  ASSERT_EQ(ReplaceFileSafely("settings.kx", kNew), Failure::kNone);
  EXPECT_EQ(KernelRead("settings.kx"), kNew);
  EXPECT_EQ(Attribute("settings.kx", "user.note"), "kept");
}

// "u:12345:rw" with the group's own entry read-only: the mode's group bits
// show the mask (rw), the group keeps only read.
TEST_F(Files, KeepsTheAccessControlList) {
  Write("settings.kx", kOld);
  ASSERT_EQ(chmod("settings.kx", 0640), 0);
  const std::string acl = Acl({{kUserObj, 6, kUndefined},
                               {kUser, 6, 12345},
                               {kGroupObj, 4, kUndefined},
                               {kMask, 6, kUndefined},
                               {kOther, 0, kUndefined}});
  if (setxattr("settings.kx", "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    if (Unsupported()) GTEST_SKIP() << "no ACLs on this filesystem";
    FAIL() << "setxattr: " << errno;
  }
  const unsigned mode = Status("settings.kx").st_mode & 07777;
  ASSERT_EQ(mode, 0660u);
  ASSERT_EQ(ReplaceFileSafely("settings.kx", kNew), Failure::kNone);
  EXPECT_EQ(KernelRead("settings.kx"), kNew);
  EXPECT_EQ(Attribute("settings.kx", "system.posix_acl_access"), acl);
  EXPECT_EQ(Status("settings.kx").st_mode & 07777, mode);
}

// The folder's default ACL, set after the old file was made, is not given
// to the file that replaces it.
TEST_F(Files, ANewFileTakesNoAclTheOldOneHadNot) {
  Write("settings.kx", kOld);
  ASSERT_EQ(chmod("settings.kx", 0644), 0);
  const std::string acl = Acl({{kUserObj, 7, kUndefined},
                               {kUser, 7, 12345},
                               {kGroupObj, 7, kUndefined},
                               {kMask, 7, kUndefined},
                               {kOther, 7, kUndefined}});
  if (setxattr(".", "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
    if (Unsupported()) GTEST_SKIP() << "no ACLs on this filesystem";
    FAIL() << "setxattr: " << errno;
  }
  ASSERT_EQ(ReplaceFileSafely("settings.kx", kNew), Failure::kNone);
  EXPECT_EQ(Attribute("settings.kx", "system.posix_acl_access"), std::nullopt);
  EXPECT_EQ(Status("settings.kx").st_mode & 07777, 0644u);
  // A file made where none was takes the folder's default, as any new file.
  ASSERT_EQ(ReplaceFileSafely("fresh.kx", kNew), Failure::kNone);
  EXPECT_NE(Attribute("fresh.kx", "system.posix_acl_access"), std::nullopt);
}

// Its attributes are read through a handle open for writing.
TEST_F(Files, AFileTheUserMayWriteButNotReadIsReplaced) {
  Write("settings.kx", kOld);
  ASSERT_EQ(chmod("settings.kx", 0200), 0);
  ASSERT_EQ(ReplaceFileSafely("settings.kx", kNew), Failure::kNone);
  EXPECT_EQ(Status("settings.kx").st_mode & 07777, 0200u);
  ASSERT_EQ(chmod("settings.kx", 0600), 0);
  EXPECT_EQ(KernelRead("settings.kx"), kNew);
}

TEST_F(Files, RootKeepsAnotherUsersOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  Write("settings.kx", kOld);
  ASSERT_EQ(chown("settings.kx", kNobody, kNobody), 0);
  ASSERT_EQ(chmod("settings.kx", 0604), 0);
  ASSERT_EQ(ReplaceFileSafely("settings.kx", kNew), Failure::kNone);
  const struct stat st = Status("settings.kx");
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(KernelRead("settings.kx"), kNew);
}

// ---- Links followed by their owner, and refusals by cause --------------------

// The ways a save goes: through an unnamed file linked in at the end, by its
// handle or (where the kernel links no handle for the user, as before Linux
// 6.10) by the name /proc gives it; or, under a hidden name renamed over the
// old file, where no /proc is mounted or the file system makes no unnamed
// files (NFS, FAT).
enum class Way { kUnnamedFile, kThroughProc, kNoProc, kNoUnnamedFiles };

std::string WayName(Way way) {
  switch (way) {
    case Way::kUnnamedFile:
      return "";
    case Way::kThroughProc:
      return "_through_proc";
    case Way::kNoProc:
      return "_without_proc";
    case Way::kNoUnnamedFiles:
      return "_without_unnamed_files";
  }
  return "?";
}

// Makes the system call `nr` fail with `error` in the calling process
// whenever its argument `arg` has any of `flags`.
bool Refuse(int nr, std::size_t arg, std::uint32_t flags, int error) {
  // Both architectures are little-endian: an argument's low word comes first.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(nr), 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<std::uint32_t>(offsetof(seccomp_data, args) +
                                                                    sizeof(std::uint64_t) * arg)),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, flags, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{.len = std::size(filter), .filter = filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Makes the calling process, a child that root forked, save the `way` way.
bool SaveThe(Way way) {
  switch (way) {
    case Way::kUnnamedFile:
      return true;
    case Way::kThroughProc:
      return Refuse(__NR_linkat, 4, AT_EMPTY_PATH, ENOENT);
    case Way::kNoProc:
      return unshare(CLONE_NEWNS) == 0 &&
             mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
             mount("kx", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") == 0 &&
             Refuse(__NR_linkat, 4, AT_EMPTY_PATH, ENOENT);
    case Way::kNoUnnamedFiles:
      return Refuse(__NR_openat, 2, O_TMPFILE & ~O_DIRECTORY, EOPNOTSUPP);
  }
  return false;
}

// What `act` returns, run in a child process of root's that saves the `way`
// way as `user`; -1 when the child did not end on its own, 254 when it could
// not save that way.
int As(uid_t user, Way way, const std::function<int()>& act) {
  const pid_t child = fork();
  if (child == 0) {
    if (!SaveThe(way)) _exit(254);
    if (user != 0 && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0)) {
      _exit(255);
    }
    _exit(act());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int AsNobody(const std::function<int()>& act, Way way = Way::kUnnamedFile) {
  return As(kNobody, way, act);
}

// Whether a child can save the `way` way here.
bool CanSave(Way way) {
  return As(0, way, [] { return 0; }) == 0;
}

const auto kWays =
    ::testing::Values(Way::kUnnamedFile, Way::kThroughProc, Way::kNoProc, Way::kNoUnnamedFiles);

// What a save and then a read of "settings.kx" gave.
struct Outcome {
  Failure save;
  Failure read;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "save ";
  files::PrintTo(o.save, os);
  *os << ", read ";
  files::PrintTo(o.read, os);
}

// A save and a read made by nobody in `folder` (which nobody removes first,
// standing in it, when `remove` is set); nullopt when the child failed, or
// read back other bytes than it saved.
std::optional<Outcome> SaveAndReadAsNobody(const std::string& folder = ".", bool remove = false,
                                           Way way = Way::kUnnamedFile) {
  const int status = AsNobody(
      [&] {
        if (chdir(folder.c_str()) != 0) return 250;
        if (remove && rmdir(fs::current_path().c_str()) != 0) return 251;
        const Failure save = ReplaceFileSafely("settings.kx", kNew);
        const files::ReadResult read = ReadFileSafely("settings.kx", 4096);
        if (save == Failure::kNone && read.failure == Failure::kNone && read.bytes != kNew) {
          return 252;
        }
        return static_cast<int>(save) * 16 + static_cast<int>(read.failure);
      },
      way);
  if (status < 0 || status >= 250) return std::nullopt;
  return Outcome{static_cast<Failure>(status / 16), static_cast<Failure>(status % 16)};
}

void OwnedLink(const std::string& target, const std::string& path, uid_t owner) {
  ASSERT_NO_FATAL_FAILURE(Link(target, path));
  ASSERT_EQ(lchown(path.c_str(), owner, owner), 0) << path;
}
void OwnedFolder(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
  fs::create_directories(path);
  ASSERT_EQ(chown(path.c_str(), owner, group), 0) << path;
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;  // after the owner, which may clear bits
}
void OwnedFile(const std::string& path, uid_t owner, gid_t group, mode_t mode = 0644) {
  ASSERT_NO_FATAL_FAILURE(Write(path, kOld));
  ASSERT_EQ(chown(path.c_str(), owner, group), 0) << path;
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// The working directory made nobody's, for a child that saves as nobody.
class AsNobodyFiles : public Files {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
    ASSERT_EQ(chown(".", kNobody, kNobody), 0);
  }
};

struct OwnerCase {
  const char* name;
  std::function<void(const std::string& dir)> make;  // made by root in nobody's folder
  const char* written;                               // the file nobody's save writes; nullptr: none
  Failure failure = Failure::kNone;                  // why the save and the read are refused
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class LinkOwners : public AsNobodyFiles, public ::testing::WithParamInterface<OwnerCase> {};

// Nobody saves and reads "settings.kx" through links that root, nobody or
// another user owns: a link of nobody's own or of root's is followed on every
// step of the way, another user's is not, and in a sticky folder anyone may
// write only a link of the follower's or of the folder owner's is followed.
TEST_P(LinkOwners, AreFollowedWhenTheUsersOrRoots) {
  const OwnerCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OwnedFile("real.kx", kNobody, kNobody));
  ASSERT_NO_FATAL_FAILURE(c.make(dir_));
  std::map<std::string, std::string> want = Tree();
  EXPECT_EQ(SaveAndReadAsNobody(), (Outcome{c.failure, c.failure}));
  if (c.written != nullptr) want[c.written] = kNew;
  EXPECT_EQ(Tree(), want);
}

// The layout of systems whose /home is a link of root's to /var/home: the
// user's own link names the file through it.
void HomeThroughALink(const std::string& dir, uid_t link_owner) {
  ASSERT_NO_FATAL_FAILURE(OwnedFolder("var/home", 0, 0, 0755));
  ASSERT_NO_FATAL_FAILURE(OwnedFolder("var/home/u", kNobody, kNobody, 0755));
  ASSERT_NO_FATAL_FAILURE(OwnedFile("var/home/u/real.kx", kNobody, kNobody));
  ASSERT_NO_FATAL_FAILURE(OwnedLink("var/home", "home", link_owner));
  ASSERT_NO_FATAL_FAILURE(OwnedLink(dir + "/home/u/real.kx", "settings.kx", kNobody));
}

// "settings.kx", nobody's own link, leads through the link "shared/l" of
// `link_owner` in the folder "shared" of `folder_owner` and `mode`.
void ThroughAFolder(uid_t folder_owner, mode_t mode, uid_t link_owner) {
  ASSERT_NO_FATAL_FAILURE(OwnedFolder("shared", folder_owner, folder_owner, mode));
  ASSERT_NO_FATAL_FAILURE(OwnedLink("../real.kx", "shared/l", link_owner));
  ASSERT_NO_FATAL_FAILURE(OwnedLink("shared/l", "settings.kx", kNobody));
}

INSTANTIATE_TEST_SUITE_P(
    All, LinkOwners,
    ::testing::Values(
        OwnerCase{
            "own_link",
            [](auto&) { ASSERT_NO_FATAL_FAILURE(OwnedLink("real.kx", "settings.kx", kNobody)); },
            "real.kx"},
        OwnerCase{"roots_link",
                  [](auto&) { ASSERT_NO_FATAL_FAILURE(OwnedLink("real.kx", "settings.kx", 0)); },
                  "real.kx"},
        OwnerCase{
            "another_users_link",
            [](auto&) { ASSERT_NO_FATAL_FAILURE(OwnedLink("real.kx", "settings.kx", kStranger)); },
            nullptr, Failure::kForeignLink},
        OwnerCase{"roots_folder_link_in_an_absolute_target",
                  [](const std::string& dir) { HomeThroughALink(dir, 0); }, "var/home/u/real.kx"},
        OwnerCase{"another_users_folder_link_in_an_absolute_target",
                  [](const std::string& dir) { HomeThroughALink(dir, kStranger); }, nullptr,
                  Failure::kForeignLink},
        OwnerCase{"roots_link_in_roots_sticky_folder", [](auto&) { ThroughAFolder(0, 01777, 0); },
                  "real.kx"},
        OwnerCase{"roots_link_in_another_users_sticky_folder",
                  [](auto&) { ThroughAFolder(kStranger, 01777, 0); }, nullptr,
                  Failure::kForeignLink},
        OwnerCase{"own_link_in_another_users_sticky_folder",
                  [](auto&) { ThroughAFolder(kStranger, 01777, kNobody); }, "real.kx"},
        OwnerCase{"folder_owners_link_in_its_sticky_folder",
                  [](auto&) { ThroughAFolder(kStranger, 01777, kStranger); }, nullptr,
                  Failure::kForeignLink},
        OwnerCase{"roots_link_in_another_users_open_folder",
                  [](auto&) { ThroughAFolder(kStranger, 0777, 0); }, "real.kx"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder the user may enter and write but not list: the walk, ".." too,
// and the save go through handles that need no read permission.
TEST_F(AsNobodyFiles, AFolderTheUserMayNotListIsSavedIn) {
  ASSERT_NO_FATAL_FAILURE(OwnedFolder("unlisted", kNobody, kNobody, 0300));
  ASSERT_NO_FATAL_FAILURE(OwnedFolder("unlisted/sub", kNobody, kNobody, 0755));
  ASSERT_NO_FATAL_FAILURE(OwnedFile("unlisted/real.kx", kNobody, kNobody));
  ASSERT_NO_FATAL_FAILURE(OwnedLink("sub/../real.kx", "unlisted/settings.kx", kNobody));
  EXPECT_EQ(SaveAndReadAsNobody("unlisted"), (Outcome{Failure::kNone, Failure::kNone}));
  EXPECT_EQ(KernelRead("unlisted/real.kx"), kNew);
}

// Mounts made by a case stay in this process (and its children) and go with it.
bool PrivateMounts() {
  static const bool made =
      unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return made;
}

// A small file system of its own at "mnt", nobody's.
void Tmpfs() {
  fs::create_directories("mnt");
  if (!PrivateMounts() ||
      mount("kx", "mnt", "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  ASSERT_EQ(chown("mnt", kNobody, kNobody), 0);
}

// Marks the file at `path` with `flag` (or clears its marks: 0).
bool Mark(const char* path, int flag) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool done = ioctl(fd, FS_IOC_SETFLAGS, &flag) == 0;
  close(fd);
  return done;
}

void Marked(int flag) {
  ASSERT_NO_FATAL_FAILURE(OwnedFile("settings.kx", kNobody, kNobody));
  if (!Mark("settings.kx", flag)) {
    GTEST_SKIP() << "this file system keeps no immutable or append-only mark";
  }
}

// The folder "locked" of nobody's, marked with `flag`, holding nobody's
// "settings.kx" when `with_file` is set.
void MarkedFolder(int flag, bool with_file) {
  ASSERT_NO_FATAL_FAILURE(OwnedFolder("locked", kNobody, kNobody, 0755));
  if (with_file) {
    ASSERT_NO_FATAL_FAILURE(OwnedFile("locked/settings.kx", kNobody, kNobody));
  }
  if (!Mark("locked", flag)) {
    GTEST_SKIP() << "this file system keeps no immutable or append-only mark";
  }
}

struct CauseCase {
  const char* name;
  std::function<void()> make;    // made by root in nobody's folder
  Outcome gives;                 // nobody's save, then read
  const char* folder = ".";      // where nobody saves and reads
  bool remove = false;           // nobody removes the folder first
  std::function<void()> undo{};  // before the folder is cleaned up
};

void PrintTo(const CauseCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public AsNobodyFiles,
                 public ::testing::WithParamInterface<std::tuple<CauseCase, Way>> {
 protected:
  void TearDown() override {
    if (std::get<0>(GetParam()).undo) std::get<0>(GetParam()).undo();
  }
};

// Each refused save gives its cause and leaves the folder as it was, either
// way it goes; the read after it gives the file or why not.
TEST_P(Refusals, GiveTheirCauseAndChangeNothing) {
  const auto& [c, way] = GetParam();
  if (!CanSave(way)) GTEST_SKIP() << "cannot save that way here";
  ASSERT_NO_FATAL_FAILURE(c.make());
  if (IsSkipped()) return;
  std::map<std::string, std::string> want = Tree();
  if (c.remove) want.erase(c.folder);
  EXPECT_EQ(SaveAndReadAsNobody(c.folder, c.remove, way), c.gives);
  EXPECT_EQ(Tree(), want);
}

constexpr Outcome Refused(Failure save, Failure read = Failure::kNone) { return {save, read}; }

INSTANTIATE_TEST_SUITE_P(
    All, Refusals,
    ::testing::Combine(::testing::Values(
        CauseCase{"read_only_file_system",
                  [] {
                    ASSERT_NO_FATAL_FAILURE(Tmpfs());
                    if (testing::Test::IsSkipped()) return;
                    ASSERT_NO_FATAL_FAILURE(OwnedFile("mnt/settings.kx", kNobody, kNobody));
                    ASSERT_EQ(mount(nullptr, "mnt", nullptr,
                                    MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr),
                              0);
                  },
                  Refused(Failure::kReadOnlyFileSystem), "mnt", false,
                  [] { umount2("mnt", MNT_DETACH); }},
        CauseCase{"no_space",
                  [] {
                    ASSERT_NO_FATAL_FAILURE(Tmpfs());
                    if (testing::Test::IsSkipped()) return;
                    ASSERT_NO_FATAL_FAILURE(OwnedFile("mnt/settings.kx", kNobody, kNobody));
                    // The rest filled up.
                    const int fd = open("mnt/filler", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                    ASSERT_GE(fd, 0);
                    const std::string block(4096, 'x');
                    while (write(fd, block.data(), block.size()) > 0) {
                    }
                    close(fd);
                  },
                  Refused(Failure::kNoSpace), "mnt", false, [] { umount2("mnt", MNT_DETACH); }},
        CauseCase{"write_protected_file",
                  [] { ASSERT_NO_FATAL_FAILURE(OwnedFile("settings.kx", kNobody, kNobody, 0444)); },
                  Refused(Failure::kWriteProtected)},
        CauseCase{"own_file_without_permissions",
                  [] { ASSERT_NO_FATAL_FAILURE(OwnedFile("settings.kx", kNobody, kNobody, 0)); },
                  Refused(Failure::kWriteProtected, Failure::kNoPermission)},
        CauseCase{"a_folder_the_user_may_not_write",
                  [] {
                    ASSERT_NO_FATAL_FAILURE(OwnedFolder("locked", 0, 0, 0755));
                    ASSERT_NO_FATAL_FAILURE(OwnedFile("locked/settings.kx", kNobody, kNobody));
                  },
                  Refused(Failure::kNoPermission), "locked"},
        CauseCase{"another_users_file",
                  [] { ASSERT_NO_FATAL_FAILURE(OwnedFile("settings.kx", 0, 0, 0666)); },
                  Refused(Failure::kNotYours)},
        CauseCase{"another_users_private_file",
                  [] { ASSERT_NO_FATAL_FAILURE(OwnedFile("settings.kx", 0, 0, 0600)); },
                  Refused(Failure::kNotYours, Failure::kNoPermission)},
        CauseCase{"a_group_not_the_users",
                  [] { ASSERT_NO_FATAL_FAILURE(OwnedFile("settings.kx", kNobody, 0, 0666)); },
                  Refused(Failure::kAttributesNotKept)},
        CauseCase{"an_attribute_the_user_cannot_set",
                  [] {
                    ASSERT_NO_FATAL_FAILURE(OwnedFile("settings.kx", kNobody, kNobody));
                    if (setxattr("settings.kx", "security.kx", "label", 5, 0) != 0) {
                      GTEST_SKIP() << "no security attributes on this filesystem";
                    }
                  },
                  Refused(Failure::kAttributesNotKept)},
        // In a set-group-ID folder of a group nobody is not in, a new file
        // takes that group, but nobody cannot give it the set-group-ID bit.
        CauseCase{"set_group_id_the_user_cannot_set",
                  [] {
                    ASSERT_NO_FATAL_FAILURE(OwnedFolder("shared", kNobody, kStranger, 02777));
                    ASSERT_NO_FATAL_FAILURE(
                        OwnedFile("shared/settings.kx", kNobody, kStranger, 02775));
                  },
                  Refused(Failure::kAttributesNotKept), "shared"},
        CauseCase{
            "a_link_into_a_missing_folder",
            [] { ASSERT_NO_FATAL_FAILURE(OwnedLink("nowhere/real.kx", "settings.kx", kNobody)); },
            Refused(Failure::kFolderGone, Failure::kMissing)},
        CauseCase{"a_link_through_a_folder_the_user_may_not_search",
                  [] {
                    ASSERT_NO_FATAL_FAILURE(OwnedFolder("closed", kNobody, kNobody, 0600));
                    ASSERT_NO_FATAL_FAILURE(OwnedFile("closed/real.kx", kNobody, kNobody));
                    ASSERT_NO_FATAL_FAILURE(OwnedLink("closed/real.kx", "settings.kx", kNobody));
                  },
                  Refused(Failure::kNoPermission, Failure::kNoPermission)},
        CauseCase{"a_link_of_another_user",
                  [] {
                    ASSERT_NO_FATAL_FAILURE(OwnedFile("real.kx", kNobody, kNobody));
                    ASSERT_NO_FATAL_FAILURE(OwnedLink("real.kx", "settings.kx", kStranger));
                  },
                  Refused(Failure::kForeignLink, Failure::kForeignLink)},
        CauseCase{
            "a_folder",
            [] { ASSERT_NO_FATAL_FAILURE(OwnedFolder("settings.kx", kNobody, kNobody, 0755)); },
            Refused(Failure::kNotRegularFile, Failure::kNotRegularFile)},
        CauseCase{"a_pipe", [] { ASSERT_EQ(mkfifo("settings.kx", 0666), 0); },
                  Refused(Failure::kNotRegularFile, Failure::kNotRegularFile)},
        // Not a file first, whatever its mode says.
        CauseCase{"a_read_only_pipe", [] { ASSERT_EQ(mkfifo("settings.kx", 0444), 0); },
                  Refused(Failure::kNotRegularFile, Failure::kNotRegularFile)},
        CauseCase{"too_many_links", [] { Chain(41); },
                  Refused(Failure::kTooManyLinks, Failure::kTooManyLinks)},
        CauseCase{"the_folder_is_gone",
                  [] { ASSERT_NO_FATAL_FAILURE(OwnedFolder("gone", kNobody, kNobody, 0755)); },
                  Refused(Failure::kFolderGone, Failure::kMissing), "gone", true},
        CauseCase{"immutable_file", [] { Marked(FS_IMMUTABLE_FL); }, Refused(Failure::kImmutable),
                  ".", false, [] { Mark("settings.kx", 0); }},
        CauseCase{"append_only_file", [] { Marked(FS_APPEND_FL); }, Refused(Failure::kImmutable),
                  ".", false, [] { Mark("settings.kx", 0); }},
        // A marked folder takes no new name, and an append-only one lets no
        // name be replaced or removed: nothing is made there, hidden or not.
        CauseCase{"immutable_folder", [] { MarkedFolder(FS_IMMUTABLE_FL, true); },
                  Refused(Failure::kImmutable), "locked", false, [] { Mark("locked", 0); }},
        CauseCase{"new_file_in_an_immutable_folder", [] { MarkedFolder(FS_IMMUTABLE_FL, false); },
                  Refused(Failure::kImmutable, Failure::kMissing), "locked", false,
                  [] { Mark("locked", 0); }},
        CauseCase{"append_only_folder", [] { MarkedFolder(FS_APPEND_FL, true); },
                  Refused(Failure::kImmutable), "locked", false, [] { Mark("locked", 0); }}),
                       kWays),
    [](const auto& info) {
      return std::get<0>(info.param).name + WayName(std::get<1>(info.param));
    });

// A file removed between the look at its entry and its opening (the opening
// made to fail as it then would) is no file: the read finds none, as at a
// first start, and the save makes it anew instead of calling its folder gone.
TEST_F(Files, AFileRemovedBetweenTheLookAndTheOpeningIsNone) {
  ASSERT_NO_FATAL_FAILURE(Write("settings.kx", kOld));
  constexpr int kNoFilter = 253;
  const int status = As(0, Way::kUnnamedFile, [] {
    if (!Refuse(__NR_openat, 2, O_NONBLOCK, ENOENT)) return kNoFilter;
    const Failure read = ReadFileSafely("settings.kx", 4096).failure;
    const Failure save = ReplaceFileSafely("settings.kx", kNew);
    return static_cast<int>(save) * 16 + static_cast<int>(read);
  });
  if (status == kNoFilter) GTEST_SKIP() << "no system call filter here (as under qemu-user)";
  ASSERT_GE(status, 0);
  ASSERT_LT(status, kNoFilter);
  EXPECT_EQ((Outcome{static_cast<Failure>(status / 16), static_cast<Failure>(status % 16)}),
            (Outcome{Failure::kNone, Failure::kMissing}));
  EXPECT_EQ(Tree(), (std::map<std::string, std::string>{{"settings.kx", kNew}}));
}

// The set-user-ID and set-group-ID bits stay where the saver may set them:
// its own file, a group it is in; root, on another user's file. A file its
// owner may write but not read is replaced as any other.
struct ModeCase {
  const char* name;
  mode_t mode;
  bool by_root;  // else by nobody
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class SetIdBits : public AsNobodyFiles,
                  public ::testing::WithParamInterface<std::tuple<ModeCase, Way>> {};

TEST_P(SetIdBits, AreKept) {
  const auto& [c, way] = GetParam();
  if (!CanSave(way)) GTEST_SKIP() << "cannot save that way here";
  ASSERT_NO_FATAL_FAILURE(OwnedFile("settings.kx", kNobody, kNobody, c.mode));
  const int saved = As(c.by_root ? 0 : kNobody, way,
                       [] { return static_cast<int>(ReplaceFileSafely("settings.kx", kNew)); });
  EXPECT_EQ(static_cast<Failure>(saved), Failure::kNone);
  const struct stat st = Status("settings.kx");
  EXPECT_EQ(st.st_mode & 07777, c.mode);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  ASSERT_EQ(chmod("settings.kx", 0600), 0);
  EXPECT_EQ(KernelRead("settings.kx"), kNew);
}

INSTANTIATE_TEST_SUITE_P(
    All, SetIdBits,
    ::testing::Combine(::testing::Values(ModeCase{"set_user_id_by_its_owner", 04755, false},
                                         ModeCase{"set_group_id_by_a_member", 02775, false},
                                         ModeCase{"both_by_its_owner", 06775, false},
                                         ModeCase{"both_by_root", 06755, true},
                                         ModeCase{"write_only_by_its_owner", 0200, false}),
                       kWays),
    [](const auto& info) {
      return std::get<0>(info.param).name + WayName(std::get<1>(info.param));
    });

// A file made where none was is the user's, of the mode the umask leaves,
// either way the save goes.
class NewFile : public AsNobodyFiles, public ::testing::WithParamInterface<Way> {};

TEST_P(NewFile, IsTheUsersByTheUmask) {
  if (!CanSave(GetParam())) GTEST_SKIP() << "cannot save that way here";
  const int saved = AsNobody(
      [] {
        umask(022);
        return static_cast<int>(ReplaceFileSafely("settings.kx", kNew));
      },
      GetParam());
  EXPECT_EQ(static_cast<Failure>(saved), Failure::kNone);
  const struct stat st = Status("settings.kx");
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_EQ(Tree(), (std::map<std::string, std::string>{{"settings.kx", kNew}}));
}

INSTANTIATE_TEST_SUITE_P(All, NewFile, kWays,
                         [](const auto& info) { return "made" + WayName(info.param); });

// ---- Handles -----------------------------------------------------------------

// The handles this process has open.
std::ptrdiff_t OpenHandles() {
  return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
}

// Saves and reads that happen and that are refused, each as it should go,
// leave open no handle they opened.
bool SavesAndReadsCloseWhatTheyOpen() {
  const std::ptrdiff_t before = OpenHandles();
  bool right = true;
  for (int round = 0; round < 3; ++round) {
    right = right && ReplaceFileSafely("settings.kx", kNew) == Failure::kNone;
    right = right && ReadFileSafely("settings.kx", 4096).bytes == kNew;
    right = right && ReplaceFileSafely("fresh.kx", kNew) == Failure::kNone;
    right = right && ReplaceFileSafely("a/../settings.kx", kOld) == Failure::kNone;
    right = right && ReplaceFileSafely("folder.kx", kNew) == Failure::kNotRegularFile;
    right = right && ReadFileSafely("loop.kx", 4096).failure == Failure::kTooManyLinks;
    right = right && ReadFileSafely("missing.kx", 4096).failure == Failure::kMissing;
    right = right && std::remove("fresh.kx") == 0;
  }
  return right && OpenHandles() == before;
}

// Also with standard input closed, where the first handle opened is 0.
TEST_F(Files, SavesAndReadsLeaveNoHandleOpen) {
  Write("settings.kx", kOld);
  fs::create_directories("a");
  fs::create_directories("folder.kx");
  Link("loop.kx", "loop.kx");
  EXPECT_TRUE(SavesAndReadsCloseWhatTheyOpen());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(close(0) == 0 && SavesAndReadsCloseWhatTheyOpen() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "with standard input closed";
}

// ---- No temporary name in the folder -----------------------------------------

// Names in the working directory other than "settings.kx" and hidden ones.
std::vector<std::string> VisibleOthers() {
  std::vector<std::string> others;
  for (const auto& e : fs::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    if (name != "settings.kx" && !name.starts_with('.')) others.push_back(name);
  }
  return others;
}

// A process saving again and again, watched and then killed at a moment of
// chance: while it saves and after it was killed the folder shows no other
// name than "settings.kx", which holds the old line or the new one whole.
TEST_F(Files, AKilledSaveLeavesNoTemporaryName) {
  Write("settings.kx", kOld);
  std::mt19937 random(27);
  for (int round = 0; round < 150; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) ReplaceFileSafely("settings.kx", i % 2 == 0 ? kNew : kOld);
    }
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 3000);
    std::vector<std::string> seen;
    while (seen.empty() && std::chrono::steady_clock::now() < until) seen = VisibleOthers();
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    ASSERT_EQ(seen, std::vector<std::string>{}) << "while saving";
    ASSERT_EQ(VisibleOthers(), std::vector<std::string>{}) << "after a kill";
    const std::optional<std::string> bytes = KernelRead("settings.kx");
    ASSERT_TRUE(bytes == kOld || bytes == kNew) << bytes.value_or("<none>");
  }
}

// ---- A save and a read racing a swapper ------------------------------------

// Ends the process when `done` is not reached in time: a read or save that
// blocks fails the test instead of hanging it.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "a save or read blocked for %lld s\n",
                         static_cast<long long>(limit.count()));
            std::abort();
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

// In a folder anyone may write, a swapper (another thread, standing for
// another user) keeps renaming a regular file, a link to a victim file in
// another folder and a pipe over "settings.kx" while the program saves and
// reads it. The victim is read-only, and where the test runs as root it and
// the link belong to another user: no save may ever replace it, and no read
// may block on the pipe or read the victim through the foreign link.
TEST_F(Files, ASwapperCannotTurnASaveOrARead) {
  const bool root = geteuid() == 0;
  fs::create_directories("victims");
  fs::create_directories("shared");
  ASSERT_EQ(chmod("shared", 01777), 0);
  const std::string victim = dir_ + "/victims/victim.kx";
  const std::string precious = "precious\n";
  Write(victim, precious);
  ASSERT_EQ(chmod(victim.c_str(), 0400), 0);
  if (root) {
    ASSERT_EQ(chown(victim.c_str(), kNobody, kNobody), 0);
  }
  const struct stat victim_before = Status(victim);
  fs::current_path("shared");

  const std::string theirs = "\"0\",0,0,0\r\n";
  std::atomic<bool> stop = false;
  std::atomic<unsigned> swaps = 0;
  std::thread swapper([&] {
    for (unsigned i = 0; !stop; i = ++swaps) {
      if (i % 3 == 0) {
        const int fd = open(".swap", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
          (void)!write(fd, theirs.data(), theirs.size());
          close(fd);
        }
      } else if (i % 3 == 1) {
        if (symlink(victim.c_str(), ".swap") == 0 && root) {
          (void)!lchown(".swap", kNobody, kNobody);
        }
      } else {
        mkfifo(".swap", 0666);
      }
      rename(".swap", "settings.kx");
    }
  });

  int saved = 0, refused = 0, read = 0;
  {
    const Watchdog watchdog(std::chrono::seconds(20));
    while (swaps < 3) std::this_thread::yield();
    // 3000 rounds, and more until the entry was each of its kinds at some
    // save and read, within a few seconds on a busy machine.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (int i = 0; (i < 3000 || saved == 0 || refused == 0 || read == 0) &&
                    std::chrono::steady_clock::now() < end;
         ++i) {
      (ReplaceFileSafely("settings.kx", kNew) == Failure::kNone ? saved : refused) += 1;
      const files::ReadResult bytes = ReadFileSafely("settings.kx", 4096);
      if (bytes.failure == Failure::kNone) {
        ++read;
        if (root) {
          EXPECT_NE(bytes.bytes, precious) << "read the victim through another user's link";
        }
      }
    }
  }
  stop = true;
  swapper.join();

  // The race was run.
  EXPECT_GT(saved, 0);
  EXPECT_GT(refused, 0);
  EXPECT_GT(read, 0);
  EXPECT_EQ(KernelRead(victim), precious);
  const struct stat victim_after = Status(victim);
  EXPECT_EQ(victim_after.st_ino, victim_before.st_ino);
  EXPECT_EQ(victim_after.st_mode, victim_before.st_mode);
  EXPECT_EQ(victim_after.st_uid, victim_before.st_uid);
  fs::current_path(dir_);
  EXPECT_EQ(Tree().count("victims/victim.kx"), 1u);
  for (const auto& [path, what] : Tree()) {
    if (path.starts_with("victims/")) {
      EXPECT_EQ(path, "victims/victim.kx") << "left behind";
    }
  }
}

}  // namespace
