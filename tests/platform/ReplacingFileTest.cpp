// The temporary files of ReplacingFile: the one of a save killed with
// SIGKILL goes with the next save into its folder; that of a save still
// running stays, whatever its name says of its process.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ReplacingFile.h"

extern char** environ;

namespace tlrx {
namespace {

namespace fs = std::filesystem;

// A save in a process of its own (ReplacingFileWriter.cpp), stopped midway:
// its temporary file is made and partly written. Killed at the end.
class RunningSave {
public:
    explicit RunningSave(const std::string& path) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const std::string program = TLRX_REPLACING_FILE_WRITER;
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // The temporary file's path, once it is written to; at most 10 s.
        pollfd ready{out[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && ::poll(&ready, 1, 10000) == 1 && ::read(out[0], &c, 1) == 1 && c != '\n') temp_ += c;
        ::close(out[0]);
    }
    RunningSave(const RunningSave&) = delete;
    RunningSave& operator=(const RunningSave&) = delete;
    ~RunningSave() { Kill(); }

    const std::string& TempPath() const { return temp_; }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string temp_;
};

class ReplacingFileTest : public ::testing::Test {
protected:
    ReplacingFileTest() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(TLRX_TEST_OUT_DIR) / "replacing-files" / test->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
};

TEST_F(ReplacingFileTest, AKilledSavesTemporaryFileGoesWithTheNextSaveIntoItsFolder) {
    std::ofstream(Path("a.cnf"), std::ios::binary) << "old";
    RunningSave killed(Path("a.cnf"));
    RunningSave running(Path("b.cnf"));
    ASSERT_TRUE(fs::is_regular_file(killed.TempPath())) << killed.TempPath();
    ASSERT_TRUE(fs::is_regular_file(running.TempPath())) << running.TempPath();

    // Both saves are at work: a save beside them leaves their files.
    EXPECT_EQ(WriteFileReplacing(Path("c.cnf"), "c"), "");
    EXPECT_TRUE(fs::exists(killed.TempPath()));
    EXPECT_TRUE(fs::exists(running.TempPath()));

    killed.Kill();
    EXPECT_TRUE(fs::exists(killed.TempPath()));  // left behind by the kill
    EXPECT_EQ(WriteFileReplacing(Path("c.cnf"), "c2"), "");
    EXPECT_FALSE(fs::exists(killed.TempPath()));
    EXPECT_TRUE(fs::exists(running.TempPath()));
    EXPECT_EQ(Contents(Path("a.cnf")), "old");
    EXPECT_EQ(Contents(Path("c.cnf")), "c2");

    running.Kill();
    EXPECT_EQ(WriteFileReplacing(Path("c.cnf"), "c3"), "");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.cnf", "c.cnf"}));
}

// A temporary file is stale when no save holds its lock: not by the process
// number in its name, which may be a running process's here and yet come
// from another machine sharing the folder. A save of this process still at
// work keeps its file, and only the program's own temporary names are
// touched, and only when they are regular files.
TEST_F(ReplacingFileTest, OnlyAnUnlockedTemporaryFileOfTheProgramsNameIsRemoved) {
    const std::string stale = ".tlrx-" + std::to_string(::getpid()) + "-999999.tmp";
    std::ofstream(Path(stale), std::ios::binary) << "from another machine";
    std::ofstream(Path("elsewhere.txt"), std::ios::binary) << "kept";
    const std::vector<std::string> others = {".tlrx-notes.tmp", ".tlrx-1-2.txt", "tlrx-1-2.tmp", ".tlrx-1.tmp"};
    for (const std::string& name : others) std::ofstream(Path(name), std::ios::binary) << "kept";
    fs::create_directories(Path(".tlrx-5-5.tmp"));
    fs::create_symlink("elsewhere.txt", Path(".tlrx-6-6.tmp"));

    ReplacingFile first;
    ASSERT_TRUE(first.Open(Path("first.cnf")));
    ASSERT_TRUE(first.Write("first"));
    EXPECT_FALSE(fs::exists(Path(stale)));
    EXPECT_EQ(WriteFileReplacing(Path("second.cnf"), "second"), "");
    EXPECT_TRUE(fs::exists(first.TempPath()));
    ASSERT_TRUE(first.Commit());

    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {".tlrx-5-5.tmp", ".tlrx-6-6.tmp", "elsewhere.txt", "first.cnf", "second.cnf"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
    EXPECT_TRUE(fs::is_symlink(Path(".tlrx-6-6.tmp")));
    EXPECT_EQ(Contents(Path("elsewhere.txt")), "kept");
    EXPECT_EQ(Contents(Path("first.cnf")), "first");
}

}  // namespace
}  // namespace tlrx
