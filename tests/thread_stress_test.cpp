// Thread stress: 16 threads call the exports at once, each with its own
// sequence of inputs taken from the case tables, 100,000 calls a thread, and
// every answer must be the answer the same call gives on one thread.
#include "cases/color_key_cases.h"
#include "cases/count_cases.h"
#include "cases/draw_cases.h"
#include "cases/number_cases.h"
#include "cases/path_cases.h"
#include "cases/text_cases.h"
#include "lexivor/lexivor.hpp"
#include "lexivor/surface.h"
#include "shared_library.h"
#include "trace_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 16;
constexpr int kCallsPerThread = 100000;

// One kind of call: `inputs` different inputs, and the answer to input i
// written as text so that any kind of answer compares alike.
struct Probe {
  std::string name;
  std::size_t inputs;
  std::function<std::string(std::size_t)> call;
};

std::string num(long long v) { return std::to_string(v); }

// The texts that the counting calls read: every row of the case table, and
// the same rows doubled and joined, so that lengths vary.
std::vector<std::string> count_texts() {
  std::vector<std::string> texts;
  for (const auto &c : lxv::cases::count_cases)
    texts.emplace_back(c.text);
  for (const auto &c : lxv::cases::count_cases)
    texts.push_back(std::string(c.text) + " x\t" + c.text);
  return texts;
}

// Colour and key names: the case tables' rows.
std::vector<std::string> color_names() {
  std::vector<std::string> names;
  for (const auto &c : lxv::cases::color_cases)
    names.emplace_back(c.name);
  return names;
}
std::vector<std::string> key_names() {
  std::vector<std::string> names;
  for (const auto &c : lxv::cases::key_name_cases)
    names.emplace_back(c.name);
  return names;
}

// Paths of both path tables.
std::vector<std::string> path_texts() {
  std::vector<std::string> paths;
  for (const auto &c : lxv::cases::split_cases)
    paths.emplace_back(c.path);
  for (const auto &c : lxv::cases::query_cases)
    paths.emplace_back(c.path);
  return paths;
}

std::vector<Probe> probes() {
  std::vector<Probe> p;
  static const auto texts = count_texts();
  static const auto colors = color_names();

  auto *count_words = LXV_EXPORT(COUNTWORDS);
  auto *count_breaks = LXV_EXPORT(COUNTBREAKS);
  p.push_back({"COUNTWORDS", texts.size(),
               [=](std::size_t i) { return num(count_words(texts[i].c_str())); }});
  p.push_back({"COUNTBREAKS", texts.size(),
               [=](std::size_t i) { return num(count_breaks(texts[i].c_str())); }});
  p.push_back({"count_words and count_breaks", texts.size(), [](std::size_t i) {
                 return num(static_cast<long long>(lexivor::count_words(texts[i]))) + "/" +
                        num(static_cast<long long>(lexivor::count_breaks(texts[i])));
               }});

  static const auto paths = path_texts();
  using PathQuery = void(LXV_CALL *)(const char *, char *);
  const std::pair<const char *, PathQuery> path_queries[] = {
      {"EXTFROMPATH", LXV_EXPORT(EXTFROMPATH)},
      {"DRIVEFROMPATH", LXV_EXPORT(DRIVEFROMPATH)},
      {"DIRFROMPATH", LXV_EXPORT(DIRFROMPATH)},
      {"FILENAMEONLYFROMPATH", LXV_EXPORT(FILENAMEONLYFROMPATH)},
      {"FULLFILENAMEFROMPATH", LXV_EXPORT(FULLFILENAMEFROMPATH)},
  };
  for (const auto &[name, query] : path_queries)
    p.push_back({name, paths.size(), [q = query](std::size_t i) {
                   char answer[LXV_PATH_ANSWER_SIZE];
                   q(paths[i].c_str(), answer);
                   return std::string(answer);
                 }});
  auto *split_path = LXV_EXPORT(lxv_split_path);
  p.push_back({"lxv_split_path", paths.size(), [=](std::size_t i) {
                 lxv_path_parts parts;
                 int16_t bits = split_path(paths[i].data(), paths[i].size(), &parts);
                 return num(bits) + "|" + parts.drive + "|" + parts.dir + "|" + parts.file + "|" +
                        parts.ext;
               }});

  // Tokens: every row of both token tables, each token number of the row.
  struct TokenInput {
    std::string text, delimiters;
    int16_t number;
  };
  static const auto token_inputs = [] {
    std::vector<TokenInput> v;
    for (const auto &c : lxv::cases::token_cases)
      v.push_back({c.text, c.delimiters, static_cast<int16_t>(c.number)});
    for (const auto &c : lxv::cases::token_count_cases)
      for (int16_t k = 0; k <= 4; ++k)
        v.push_back({c.text, c.delimiters, k});
    return v;
  }();
  auto *token_count = LXV_EXPORT(GETTOKENCOUNT);
  auto *get_token = LXV_EXPORT(GETTOKEN);
  p.push_back({"GETTOKENCOUNT", token_inputs.size(), [=](std::size_t i) {
                 const auto &c = token_inputs[i];
                 return num(token_count(c.text.c_str(), c.delimiters.c_str()));
               }});
  p.push_back({"GETTOKEN", token_inputs.size(), [=](std::size_t i) {
                 const auto &c = token_inputs[i];
                 char token[LXV_GETTOKEN_SIZE];
                 get_token(c.text.c_str(), c.delimiters.c_str(), c.number, token);
                 return std::string(token);
               }});

  // In place: the reversal, name case and cipher rows, with their keys.
  struct KeyedText {
    std::string text;
    int16_t key;
  };
  static const auto rewrite_inputs = [] {
    std::vector<KeyedText> v;
    for (const auto &c : lxv::cases::reverse_cases)
      v.push_back({c.text, 1});
    for (const auto &c : lxv::cases::name_cases)
      v.push_back({c.text, 7});
    for (const auto &c : lxv::cases::cipher_cases)
      v.push_back({c.text, static_cast<int16_t>(std::clamp(c.key, -32768, 32767))});
    for (const auto &c : lxv::cases::in_place_limit_cases)
      v.push_back({std::string(static_cast<std::size_t>(c.length), c.fill), 3});
    return v;
  }();
  using InPlace = void(LXV_CALL *)(char *);
  using Keyed = void(LXV_CALL *)(char *, int16_t);
  for (const auto &[name, f] :
       {std::pair<const char *, InPlace>{"REVERSESTRING", LXV_EXPORT(REVERSESTRING)},
        std::pair<const char *, InPlace>{"TONAME", LXV_EXPORT(TONAME)}})
    p.push_back({name, rewrite_inputs.size(), [f = f](std::size_t i) {
                   std::string s = rewrite_inputs[i].text;
                   f(s.data());
                   return std::string(s.c_str());
                 }});
  for (const auto &[name, f] : {std::pair<const char *, Keyed>{"ENCRYPT", LXV_EXPORT(ENCRYPT)},
                                std::pair<const char *, Keyed>{"DECRYPT", LXV_EXPORT(DECRYPT)}})
    p.push_back({name, rewrite_inputs.size(), [f = f](std::size_t i) {
                   std::string s = rewrite_inputs[i].text;
                   f(s.data(), rewrite_inputs[i].key);
                   return std::string(s.c_str());
                 }});

  // Number wording.
  static const auto amounts = [] {
    std::vector<std::string> v;
    for (const auto &c : lxv::cases::amount_cases)
      v.emplace_back(c.text);
    for (const auto &c : lxv::cases::amount_reading_cases)
      v.emplace_back(c.text);
    return v;
  }();
  auto *word_number = LXV_EXPORT(GETWORDNUMBER);
  p.push_back({"GETWORDNUMBER", amounts.size(), [=](std::size_t i) {
                 char wording[LXV_GETWORDNUMBER_SIZE];
                 word_number(amounts[i].c_str(), wording);
                 return std::string(wording);
               }});
  auto *roman = LXV_EXPORT(GETROMANNUMBER);
  auto *ordinal = LXV_EXPORT(GETORDINALEXT);
  p.push_back({"GETROMANNUMBER and GETORDINALEXT", 65536, [=](std::size_t i) {
                 auto v = static_cast<int16_t>(static_cast<uint16_t>(i));
                 char numeral[LXV_GETROMANNUMBER_SIZE], suffix[LXV_GETORDINALEXT_SIZE];
                 roman(v, numeral);
                 ordinal(v, suffix);
                 return std::string(numeral) + suffix;
               }});

  auto *word_color = LXV_EXPORT(WORDCOLOR);
  p.push_back({"WORDCOLOR", colors.size(),
               [=](std::size_t i) { return num(word_color(colors[i].c_str())); }});

  static const auto keys = key_names();
  auto *key_state = LXV_EXPORT(GETSTATEOFKEY);
  p.push_back({"GETSTATEOFKEY", keys.size(),
               [=](std::size_t i) { return num(key_state(keys[i].c_str())); }});

  auto *version = LXV_EXPORT(GETLEXIVORVERSION);
  p.push_back({"GETLEXIVORVERSION", 1, [=](std::size_t) { return num(version()); }});
  return p;
}

// Runs every probe's every input once on this thread, then kThreads threads
// that each make kCallsPerThread calls, walking probes and inputs from their
// own starting points, and compares every answer.
void stress(const std::vector<Probe> &p) {
  std::vector<std::vector<std::string>> expected(p.size());
  for (std::size_t k = 0; k < p.size(); ++k)
    for (std::size_t i = 0; i < p[k].inputs; ++i)
      expected[k].push_back(p[k].call(i));

  std::atomic<long> mismatches{0};
  std::mutex first_lock;
  std::string first;
  std::vector<std::thread> threads;
  std::latch start(kThreads); // all threads begin together
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      std::size_t probe = static_cast<std::size_t>(t) % p.size();
      std::size_t input = static_cast<std::size_t>(t) * 7;
      for (int n = 0; n < kCallsPerThread; ++n) {
        const Probe &pr = p[probe];
        std::size_t i = input % pr.inputs;
        std::string got = pr.call(i);
        if (got != expected[probe][i]) {
          if (mismatches.fetch_add(1) == 0) {
            std::lock_guard<std::mutex> lock(first_lock);
            first = pr.name + " input " + std::to_string(i) + ": got " + got + ", expected " +
                    expected[probe][i];
          }
        }
        probe = (probe + 1) % p.size();
        input += 1 + static_cast<std::size_t>(t);
      }
    });
  }
  for (auto &th : threads)
    th.join();
  EXPECT_EQ(mismatches.load(), 0) << first;
}

TEST(ThreadStress, EveryExportFromSixteenThreads) { stress(probes()); }

// ---- Drawing -----------------------------------------------------------------

// ThreadSanitizer makes every drawing call some ten times slower (each one
// takes the library's handle and font locks several times); there a tenth
// of the calls still overlaps every pair of threads thousands of times.
#if defined(__SANITIZE_THREAD__)
constexpr int kDrawCallsPerThread = kCallsPerThread / 10;
#else
constexpr int kDrawCallsPerThread = kCallsPerThread;
#endif

// One drawing call: SUPERPRINT with the words of a case-table row, or
// JUSTIFYLINE with a line of the justification table.
struct DrawCall {
  bool justify;
  std::string text, style, effect, align;
  int16_t points, rotation, width;
};

std::vector<DrawCall> draw_calls() {
  namespace c = lxv::cases;
  std::vector<DrawCall> calls;
  for (const auto &r : c::style_cases)
    calls.push_back({false, "Style", r.word, "plain", "left", 12, 0, 0});
  for (const auto &r : c::effect_cases)
    calls.push_back({false, "Effect", "bold", r.word, "center", 10, 0, 0});
  for (const auto &r : c::align_cases)
    calls.push_back({false, "Align", "italic", "raised", r.word, 14, 0, 0});
  for (const auto &r : c::font_height_cases)
    calls.push_back(
        {false, "Size", "plain", "sunken", "right", static_cast<int16_t>(r.points), 0, 0});
  for (const auto &r : c::rotation_cases)
    calls.push_back(
        {false, "Turn", "bolditalic", "plain", "left", 12, static_cast<int16_t>(r.rotation), 0});
  for (const auto &r : c::justify_cases)
    for (int16_t width : {int16_t{40}, int16_t{200}})
      calls.push_back({true, r.line, "", "", "", 0, 0, width});
  return calls;
}

// Makes the call on dc and answers the operations it made, its handles
// named by their role, and whether dc was left with the font, colour,
// alignment and background mode it had.
std::string draw_and_trace(lxv_hdc dc, uint32_t font, const DrawCall &c) {
  lxv_dc_select_font(dc, font);
  lxv_dc_set_text_color(dc, 0x00112233);
  lxv_dc_set_text_align(dc, LXV_TA_BASELINE);
  lxv_dc_set_bk_mode(dc, LXV_OPAQUE);
  lxv_surface_clear_trace(dc);
  if (c.justify)
    JUSTIFYLINE(dc, 5, 20, c.width, c.text.c_str());
  else
    SUPERPRINT(dc, 5, 20, c.text.c_str(), "Arial", c.style.c_str(), c.effect.c_str(),
               c.align.c_str(), c.points, 0x0000FF, 0x404040, c.rotation);
  size_t length = 0;
  lxv_surface_trace(dc, nullptr, 0, &length);
  std::string trace(length + 1, '\0');
  lxv_surface_trace(dc, trace.data(), trace.size(), &length);
  trace.resize(length);
  bool restored = lxv_dc_get_text_color(dc) == 0x00112233 &&
                  lxv_dc_set_text_align(dc, LXV_TA_BASELINE) == LXV_TA_BASELINE &&
                  lxv_dc_set_bk_mode(dc, LXV_OPAQUE) == LXV_OPAQUE &&
                  lxv_dc_select_font(dc, font) == font;
  lxv_dc_set_text_justification(dc, 0, 0);
  return lxv::test::name_handles(trace, dc, font) + (restored ? "restored" : "NOT RESTORED");
}

// Each of 16 threads makes 100,000 drawing calls (10,000 under
// ThreadSanitizer) on device contexts of its own: a tracing one that only
// measures, and, for every 50th call, a tracing one over a picture of its
// own, so that the text is also rendered. Every trace must be the one the
// same call made on this thread, and no handle may be left over.
TEST(ThreadStress, DrawingFromSixteenThreadsEachOnItsOwnDeviceContext) {
  const auto calls = draw_calls();
  const std::size_t handles = lxv_surface_live_handles();
  std::vector<std::string> expected;
  {
    lxv_hdc dc = 0;
    ASSERT_EQ(lxv_surface_create_trace(0, &dc), LXV_OK);
    uint32_t font = lxv_font_create(-13, 0, 0, 400, 0, "Arial");
    for (const auto &c : calls)
      expected.push_back(draw_and_trace(dc, font, c));
    lxv_surface_delete(dc);
    lxv_font_delete(font);
  }

  std::atomic<long> mismatches{0};
  std::mutex first_lock;
  std::string first;
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      lxv_hdc measure = 0, picture = 0, rendered = 0;
      lxv_surface_create_trace(0, &measure);
      lxv_surface_create_image(160, 60, 96, 0xFFFFFF, &picture);
      lxv_surface_create_trace(picture, &rendered);
      uint32_t font = lxv_font_create(-13, 0, 0, 400, 0, "Arial");
      start.arrive_and_wait();
      std::size_t i = static_cast<std::size_t>(t) * 3;
      for (int n = 0; n < kDrawCallsPerThread; ++n) {
        i = (i + 1 + static_cast<std::size_t>(t)) % calls.size();
        lxv_hdc dc = n % 50 == 0 ? rendered : measure;
        std::string got = draw_and_trace(dc, font, calls[i]);
        if (got != expected[i] && mismatches.fetch_add(1) == 0) {
          std::lock_guard<std::mutex> lock(first_lock);
          first = "call " + std::to_string(i) + ":\n" + got + "\nexpected:\n" + expected[i];
        }
      }
      lxv_font_delete(font);
      lxv_surface_delete(rendered);
      lxv_surface_delete(picture);
      lxv_surface_delete(measure);
    });
  }
  for (auto &th : threads)
    th.join();
  EXPECT_EQ(mismatches.load(), 0) << first;
  EXPECT_EQ(lxv_surface_live_handles(), handles);
}

} // namespace
