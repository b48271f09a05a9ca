// Reading and replacing a file through handles (ui/file_replace.h), without a
// window: links walked as the kernel walks them, the attributes a replaced
// file keeps or the save refuses to lose, and a save and read racing a
// process that swaps the entry between a file, a foreign link and a pipe.
//
// Every test runs in a fresh temporary folder that is the working directory
// while it runs. Cases that need root (another user's files) or a filesystem
// feature (extended attributes, ACLs) skip where they cannot be made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "ui/file_replace.h"

namespace {

namespace fs = std::filesystem;
using ui::ReadFileSafely;
using ui::ReplaceFileSafely;

constexpr uid_t kNobody = 65534;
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
  const bool saved = ReplaceFileSafely("settings.kx", kNew);
  EXPECT_EQ(saved, c.written != nullptr);
  if (c.written != nullptr) {
    want[c.written] = kNew;
    EXPECT_EQ(KernelRead("settings.kx"), kNew);
    EXPECT_EQ(ReadFileSafely("settings.kx", 4096), kNew);
  } else {
    EXPECT_EQ(ReadFileSafely("settings.kx", 4096), std::nullopt);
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
        LinkCase{"chain_of_40_links",
                 [](auto&) { Chain(40); },
                 "l0"},
        LinkCase{"chain_of_41_links",
                 [](auto&) { Chain(41); },
                 nullptr},
        LinkCase{"link_to_itself", [](auto&) { Link("settings.kx", "settings.kx"); }, nullptr},
        LinkCase{"trailing_slash",
                 [](auto&) {
                   Write("real.kx", kOld);
                   Link("real.kx/", "settings.kx");
                 },
                 nullptr},
        LinkCase{"dotdot_names_a_folder",
                 [](auto&) {
                   fs::create_directories("a");
                   Link("a/..", "settings.kx");
                 },
                 nullptr},
        LinkCase{"through_a_file",
                 [](auto&) {
                   Write("real.kx", kOld);
                   Link("real.kx/x", "settings.kx");
                 },
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A link of another user anywhere on the way is not followed.
TEST_F(Files, AnotherUsersLinkOnTheWayIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make another user's link";
  fs::create_directories("a");
  Write("a/real.kx", kOld);
  Link("a", "sub");
  ASSERT_EQ(lchown("sub", kNobody, kNobody), 0);
  Link("sub/real.kx", "settings.kx");
  EXPECT_FALSE(ReplaceFileSafely("settings.kx", kNew));
  EXPECT_EQ(ReadFileSafely("settings.kx", 4096), std::nullopt);
  EXPECT_EQ(KernelRead("a/real.kx"), kOld);
}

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
  ASSERT_TRUE(ReplaceFileSafely("settings.kx", kNew));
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
  ASSERT_TRUE(ReplaceFileSafely("settings.kx", kNew));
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
  ASSERT_TRUE(ReplaceFileSafely("settings.kx", kNew));
  EXPECT_EQ(Attribute("settings.kx", "system.posix_acl_access"), std::nullopt);
  EXPECT_EQ(Status("settings.kx").st_mode & 07777, 0644u);
  // A file made where none was takes the folder's default, as any new file.
  ASSERT_TRUE(ReplaceFileSafely("fresh.kx", kNew));
  EXPECT_NE(Attribute("fresh.kx", "system.posix_acl_access"), std::nullopt);
}

// Its attributes are read through a handle open for writing.
TEST_F(Files, AFileTheUserMayWriteButNotReadIsReplaced) {
  Write("settings.kx", kOld);
  ASSERT_EQ(chmod("settings.kx", 0200), 0);
  ASSERT_TRUE(ReplaceFileSafely("settings.kx", kNew));
  EXPECT_EQ(Status("settings.kx").st_mode & 07777, 0200u);
  ASSERT_EQ(chmod("settings.kx", 0600), 0);
  EXPECT_EQ(KernelRead("settings.kx"), kNew);
}

TEST_F(Files, RootKeepsAnotherUsersOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  Write("settings.kx", kOld);
  ASSERT_EQ(chown("settings.kx", kNobody, kNobody), 0);
  ASSERT_EQ(chmod("settings.kx", 0604), 0);
  ASSERT_TRUE(ReplaceFileSafely("settings.kx", kNew));
  const struct stat st = Status("settings.kx");
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(KernelRead("settings.kx"), kNew);
}

// Saves made by the user "nobody" (a child process that root turned into
// nobody) in a folder nobody may write, over files whose owner, group or
// attributes nobody cannot give a new file: each save fails and leaves the
// folder as it was.
struct LossCase {
  const char* name;
  uid_t owner;
  gid_t group;
  const char* attribute;  // set on the old file by root; nullptr: none
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class Losses : public Files, public ::testing::WithParamInterface<LossCase> {};

// The save's result in a child process running as nobody: 0 saved, 1 not.
int SaveAsNobody() {
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    _exit(ReplaceFileSafely("settings.kx", kNew) ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_P(Losses, TheSaveFailsAndTheOldFileStays) {
  const LossCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "only root can make another user's files";
  ASSERT_EQ(chown(".", kNobody, kNobody), 0);
  Write("settings.kx", kOld);
  ASSERT_EQ(chown("settings.kx", c.owner, c.group), 0);
  ASSERT_EQ(chmod("settings.kx", 0666), 0);
  if (c.attribute != nullptr &&
      setxattr("settings.kx", c.attribute, "label", 5, 0) != 0) {
    if (Unsupported()) GTEST_SKIP() << "no " << c.attribute << " on this filesystem";
    FAIL() << "setxattr: " << errno;
  }
  const std::map<std::string, std::string> before = Tree();
  const struct stat old = Status("settings.kx");
  EXPECT_EQ(SaveAsNobody(), 1);
  EXPECT_EQ(Tree(), before);
  const struct stat now = Status("settings.kx");
  EXPECT_EQ(now.st_ino, old.st_ino);
  EXPECT_EQ(now.st_uid, c.owner);
  EXPECT_EQ(now.st_gid, c.group);
}

INSTANTIATE_TEST_SUITE_P(All, Losses,
                         ::testing::Values(LossCase{"another_owner", 0, 0, nullptr},
                                           LossCase{"a_group_not_the_users", kNobody, 0, nullptr},
                                           LossCase{"an_attribute_the_user_cannot_set", kNobody,
                                                    kNobody, "security.kx"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same user saving its own file in that folder succeeds: the failures
// above come from what the old file carries, not from the child.
TEST_F(Files, NobodySavesItsOwnFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as nobody";
  ASSERT_EQ(chown(".", kNobody, kNobody), 0);
  Write("settings.kx", kOld);
  ASSERT_EQ(chown("settings.kx", kNobody, kNobody), 0);
  EXPECT_EQ(SaveAsNobody(), 0);
  EXPECT_EQ(KernelRead("settings.kx"), kNew);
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
      (ReplaceFileSafely("settings.kx", kNew) ? saved : refused) += 1;
      const std::optional<std::string> bytes = ReadFileSafely("settings.kx", 4096);
      if (bytes) {
        ++read;
        if (root) {
          EXPECT_NE(*bytes, precious) << "read the victim through another user's link";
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
