// The key state when DISPLAY names a server that misbehaves (fake_x_server.h):
// silent, frozen after the setup, closing, sending garbage, claiming a huge
// reply, refusing the setup; over a local socket, over TCP, and over TCP
// for a local name with no local socket. Every face (the C API, the
// command line, Python's key_state and SQL's lexivor_key_state) answers
// every key off within the bound, in one thread and in many, and the host
// goes on; a later call answers at once. Each case runs its calls in a
// process of its own, so that a hang, an exit or an abort ends as a failure.
#include "cli_runner.h"
#include "fake_x_server.h"
#include "lexivor/lexivor.h"
#include "xvfb_server.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using lxv::test::FakeTransport;
using lxv::test::FakeX;
using lxv::test::FakeXServer;

// A read takes at most a second, and waits at most a second for another
// thread's; what is measured here allows for a busy machine.
constexpr auto call_bound = 4s;
// A call after a failed one answers at once.
constexpr auto quick_bound = 200ms;

const FakeX every_kind[] = {FakeX::silent,  FakeX::frozen,     FakeX::closing,
                            FakeX::garbage, FakeX::huge_reply, FakeX::refusing_setup};

std::string transport_name(FakeTransport t) {
  return t == FakeTransport::local ? "local socket"
         : t == FakeTransport::tcp ? "TCP"
                                   : "local name over TCP";
}

// What went wrong, as the child's exit status says.
enum Outcome { ok = 0, not_off, from_x, too_slow, later_too_slow, no_server };

const char *outcome_text =
    "1: a key not off, 2: answered from the X server, 3: a call over the bound, 4: a later call "
    "not at once, 5: no fake server; -1: a hang; 128+n: signal n";

Outcome one_read(const char *name, Clock::duration bound) {
  auto start = Clock::now();
  if (GETSTATEOFKEY(name) != 0)
    return not_off;
  return Clock::now() - start <= bound ? ok : too_slow;
}

class HostileServer : public ::testing::TestWithParam<FakeTransport> {};

// Every kind, one thread: the first call within the bound, the next ones at
// once, every key off, and the source not the X server.
TEST_P(HostileServer, TheCApiAnswersOffWithinTheBound) {
  for (FakeX kind : every_kind) {
    SCOPED_TRACE(std::string(lxv::test::fake_x_name(kind)) + ", " + transport_name(GetParam()));
    auto server = FakeXServer::start(kind, GetParam());
    ASSERT_TRUE(server) << "no free display for a fake server";
    std::string display = server->display();
    int result = lxv::test::in_process(
        [&] {
          setenv("DISPLAY", display.c_str(), 1);
          if (Outcome o = one_read("CapsLock", call_bound); o != ok)
            return int{o};
          for (const char *name : {"NumLock", "Alt", "Rshift"})
            if (Outcome o = one_read(name, quick_bound); o != ok)
              return int{o == too_slow ? later_too_slow : o};
          return int{lxv_key_source() == LXV_KEYS_X_SERVER ? from_x : ok};
        },
        20s);
    EXPECT_EQ(result, ok) << outcome_text;
  }
}

// Every kind, eight threads asking at once and again: each call within the
// bound (its own read and its wait for another's), every key off.
TEST_P(HostileServer, CallsFromManyThreadsAllComeBackOff) {
  for (FakeX kind : every_kind) {
    SCOPED_TRACE(std::string(lxv::test::fake_x_name(kind)) + ", " + transport_name(GetParam()));
    auto server = FakeXServer::start(kind, GetParam());
    ASSERT_TRUE(server) << "no free display for a fake server";
    std::string display = server->display();
    int result = lxv::test::in_process(
        [&] {
          setenv("DISPLAY", display.c_str(), 1);
          std::atomic<int> worst{ok};
          std::atomic<bool> go{false};
          std::vector<std::thread> threads;
          for (int t = 0; t < 8; ++t)
            threads.emplace_back([&] {
              while (!go.load())
                std::this_thread::yield();
              for (int i = 0; i < 3; ++i)
                if (Outcome o = one_read("NumLock", call_bound); o != ok)
                  worst = o;
            });
          go = true;
          for (auto &t : threads)
            t.join();
          return worst.load();
        },
        30s);
    EXPECT_EQ(result, ok) << outcome_text;
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, HostileServer,
                         ::testing::Values(FakeTransport::local, FakeTransport::tcp,
                                           FakeTransport::local_name_over_tcp),
                         [](const auto &info) {
                           return info.param == FakeTransport::local ? std::string("Local")
                                  : info.param == FakeTransport::tcp
                                      ? std::string("Tcp")
                                      : std::string("LocalNameOverTcp");
                         });

// A claim of a 2 GiB reply takes no memory: the process's address space may
// grow by no more than 256 MiB, and the read still answers.
TEST(HostileServerMemory, AHugeReplyClaimTakesNoMemory) {
  auto server = FakeXServer::start(FakeX::huge_reply, FakeTransport::local);
  ASSERT_TRUE(server) << "no free display for a fake server";
  std::string display = server->display();
  int result = lxv::test::in_process(
      [&] {
        setenv("DISPLAY", display.c_str(), 1);
        GETSTATEOFKEY("CapsLock"); // what the process needs at all, first
        // The address space now (a sanitizer's shadow memory included).
        unsigned long pages = 0;
        if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
          if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
          std::fclose(statm);
        }
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = pages * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) + (256UL << 20);
        if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
          return int{no_server};
        return int{one_read("CapsLock", call_bound + 10s)};
      },
      30s);
  EXPECT_EQ(result, ok) << outcome_text;
}

// The command line: `lexivor key` prints 0 and ends, for every kind.
TEST(HostileServerFaces, TheCommandLineEnds) {
  for (FakeX kind : every_kind) {
    SCOPED_TRACE(lxv::test::fake_x_name(kind));
    auto server = FakeXServer::start(kind, FakeTransport::tcp);
    ASSERT_TRUE(server) << "no free display for a fake server";
    std::string display = server->display();
    int result = lxv::test::in_process(
        [&] {
          setenv("DISPLAY", display.c_str(), 1);
          lxv::test::CliRun run;
          run.args = {"key", "CapsLock", "--verbose"};
          run.timeout_seconds = 10;
          auto r = lxv::test::run_cli(run);
          return r.exit_code == 0 && r.out.rfind("0 ", 0) == 0 &&
                         r.out.find("X server") == std::string::npos
                     ? 0
                     : 1;
        },
        20s);
    EXPECT_EQ(result, 0) << "1: not \"0\" from another source; -1: a hang";
  }
}

#if defined(LXV_PYTHON_MODULE_DIR) && defined(LXV_SQLITE_EXTENSION)
// Python's key_state and SQL's lexivor_key_state (the extension loaded into
// Python's sqlite3), from one thread and from six at once, each call within
// the bound and the interpreter going on after them.
TEST(HostileServerFaces, PythonAndSql) {
  static const char script[] = R"py(
import sqlite3, sys, threading, time
import lexivor
bound = float(sys.argv[2])
def timed(call):
    start = time.monotonic()
    value = call()
    return value, time.monotonic() - start
db = sqlite3.connect(":memory:", check_same_thread=False)
db.enable_load_extension(True)
db.load_extension(sys.argv[1])
sql = lambda: db.execute("select lexivor_key_state('CapsLock')").fetchone()[0]
for call, off in ((lambda: lexivor.key_state("CapsLock"), False), (sql, 0)):
    value, took = timed(call)
    if value != off or took > bound:
        sys.exit(1)
bad = []
def many():
    for _ in range(3):
        value, took = timed(lambda: lexivor.key_state("NumLock"))
        if value is not False or took > bound:
            bad.append(took)
threads = [threading.Thread(target=many) for _ in range(6)]
for t in threads: t.start()
for t in threads: t.join()
sys.exit(2 if bad else 0)
)py";
  for (FakeX kind : {FakeX::silent, FakeX::closing, FakeX::garbage}) {
    for (FakeTransport transport : {FakeTransport::local, FakeTransport::tcp}) {
      SCOPED_TRACE(std::string(lxv::test::fake_x_name(kind)) + ", " + transport_name(transport));
      auto server = FakeXServer::start(kind, transport);
      ASSERT_TRUE(server) << "no free display for a fake server";
      std::string display = server->display();
      int result = lxv::test::in_process(
          [&] {
            setenv("DISPLAY", display.c_str(), 1);
            setenv("PYTHONPATH", LXV_PYTHON_MODULE_DIR, 1);
            setenv("PYTHONDONTWRITEBYTECODE", "1", 1);
            std::string bound = std::to_string(std::chrono::seconds(call_bound).count());
            execl("/usr/bin/python3", "python3", "-c", script, LXV_SQLITE_EXTENSION, bound.c_str(),
                  static_cast<char *>(nullptr));
            return 127;
          },
          40s);
      EXPECT_EQ(result, 0) << "1: one call not off or over the bound, 2: a threaded call; "
                              "-1: a hang; 128+n: signal n";
    }
  }
}
#endif

} // namespace
