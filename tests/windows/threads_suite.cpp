// Functions with work buffers, called from several threads at once, answer
// each thread as a single caller is answered: the buffers are per thread in
// the DLL as in the Linux library. Each function's answers are taken alone
// first, then compared with those given under contention.
#include "harness.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

using lxv::wine::check;
using lxv::wine::Dll;

// One call of a function with work buffers, on one of a few inputs.
struct Job {
  const char *name;
  // Takes an index into the job's input table and gives the answer as a string, so that unlike
  // functions can be compared the same way.
  std::string (*call)(FARPROC f, int input);
};

using TextQuery = void LXV_CALL(const char *, char *);

const char *const paths[] = {"C:\\DIR\\NAME.EXT", "D:\\A\\B\\C\\FILE.TXT", "E:\\ONE\\TWO.C",
                             "F:\\LONGERDIRECTORY\\X.Y"};
const char *const amounts[] = {"1234.56", "0.015", "999999.99", "42"};
const char *const token_texts[] = {"a,b,c", "one two three four", "x;y", "p,q,r,s,t"};
const char *const names[] = {"john smith", "mary ann jones", "a b c", "lower case words"};

// The result buffer is on the calling thread's own stack, so threads can only disturb each other
// inside the function called. It starts zeroed, so a call that writes nothing reads as an empty
// string.
std::string query(FARPROC f, const char *input) {
  char out[1100] = {};
  reinterpret_cast<TextQuery *>(reinterpret_cast<void *>(f))(input, out);
  return out;
}

const Job jobs[] = {
    {"DIRFROMPATH", [](FARPROC f, int i) { return query(f, paths[i]); }},
    {"FULLFILENAMEFROMPATH", [](FARPROC f, int i) { return query(f, paths[i]); }},
    {"GETWORDNUMBER", [](FARPROC f, int i) { return query(f, amounts[i]); }},
    {"GETTOKEN",
     [](FARPROC f, int i) {
       char out[1100] = {};
       reinterpret_cast<decltype(&GETTOKEN)>(reinterpret_cast<void *>(f))(token_texts[i], ", ;", 2,
                                                                          out);
       return std::string(out);
     }},
    {"TONAME",
     [](FARPROC f, int i) {
       char text[64];
       // TONAME changes the text it is given, so each call works on a fresh copy; the names
       // themselves are shared by the threads.
       std::strcpy(text, names[i]);
       reinterpret_cast<decltype(&TONAME)>(reinterpret_cast<void *>(f))(text);
       return std::string(text);
     }},
};
// Must match the length of the four input tables above, which are indexed from 0 to inputs - 1.
constexpr int inputs = 4;
constexpr int threads = 8;
constexpr int rounds = 3000;

// The functions and expected answers are filled in before a thread starts and only read
// afterwards. The counter is the one member the threads write, hence atomic.
struct Work {
  FARPROC fn[std::size(jobs)];
  std::string expected[std::size(jobs)][inputs];
  std::atomic<int> mismatches{0};
};

DWORD WINAPI worker(LPVOID param) {
  auto *work = static_cast<Work *>(param);
  for (int r = 0; r < rounds; ++r)
    for (std::size_t j = 0; j < std::size(jobs); ++j) {
      if (work->fn[j] == nullptr)
        continue;
      // Shifts the input by one each round, so four rounds in a row give a function all its
      // inputs: r = 5, j = 2 gives 7 % 4 = 3.
      int i = static_cast<int>((r + j) % inputs);
      if (jobs[j].call(work->fn[j], i) != work->expected[j][i])
        work->mismatches.fetch_add(1);
    }
  return 0;
}

LXV_SUITE(threads) {
  Work work;
  int exported = 0;
  for (std::size_t j = 0; j < std::size(jobs); ++j) {
    // A function that is not exported stays null and is skipped both here and in the workers; the
    // count printed below shows how many took part.
    work.fn[j] = Dll::instance().by_name(jobs[j].name);
    if (work.fn[j] == nullptr)
      continue;
    ++exported;
    for (int i = 0; i < inputs; ++i)
      work.expected[j][i] = jobs[j].call(work.fn[j], i);
  }
  std::printf("threads: %d functions with work buffers exported\n", exported);
  std::vector<HANDLE> handles;
  for (int t = 0; t < threads; ++t) {
    HANDLE h = CreateThread(nullptr, 0, worker, &work, 0, nullptr);
    check(h != nullptr, "CreateThread failed");
    if (h != nullptr)
      handles.push_back(h);
  }
  for (HANDLE h : handles) {
    // Each thread holds a pointer to work on this stack frame, so all must have ended before the
    // count is read and the frame goes.
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
  }
  check(work.mismatches.load() == 0, "%d answers under contention differ from a lone call's",
        work.mismatches.load());
}

} // namespace
