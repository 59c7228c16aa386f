// The cheque wording: lxv_cheque_words from any amount text and any style,
// each in a block that ends at a guard page, into buffers that end at one,
// with its C++ form.
//
// Input: the amount text up to a NUL, then the style text.
#include "fuzz_input.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  static lxv::guarded::Region amount_region(1 << 16), style_region(1 << 16), result(1 << 12);
  lxv::fuzz::Input in(data, size);
  const std::string_view text = in.text();
  const std::string_view style = in.rest();

  char *amount = amount_region.place(text.size());
  if (!text.empty())
    std::memcpy(amount, text.data(), text.size());
  char *how = style_region.place(style.size());
  if (!style.empty())
    std::memcpy(how, style.data(), style.size());

  char *out = result.place(LXV_CHEQUE_SIZE);
  std::size_t where = 0;
  const int32_t status =
      lxv_cheque_words(amount, text.size(), how, style.size(), out, LXV_CHEQUE_SIZE, &where);
  const std::string answer(out);
  LXV_CHECK(result.front_intact());
  LXV_CHECK(answer.size() < LXV_CHEQUE_SIZE && !answer.empty());
  LXV_CHECK(status == LXV_OK || status == LXV_E_SYNTAX || status == LXV_E_RANGE ||
            status == LXV_E_STYLE);
  if (status == LXV_E_SYNTAX)
    LXV_CHECK(where <= text.size());
  if (status == LXV_E_STYLE)
    LXV_CHECK(where < style.size());
  if (status != LXV_OK) {
    try {
      (void)lexivor::cheque(text, style);
      LXV_CHECK(false);
    } catch (const lexivor::cheque_error &e) {
      LXV_CHECK(e.status() == status && e.offset() == where && answer == e.what());
    }
    return 0;
  }
  LXV_CHECK(where == answer.size());
  LXV_CHECK(lexivor::cheque(text, style) == answer);

  // A buffer of exactly the wording and its NUL takes it; one byte less is
  // left empty, with the length the wording needs.
  out = result.place(where + 1);
  std::size_t again = 0;
  LXV_CHECK(lxv_cheque_words(amount, text.size(), how, style.size(), out, where + 1, &again) ==
                LXV_OK &&
            again == where && answer == out);
  out = result.place(where);
  LXV_CHECK(lxv_cheque_words(amount, text.size(), how, style.size(), out, where, &again) ==
                LXV_E_ROOM &&
            again == where && (where == 0 || out[0] == '\0'));
  return 0;
}
